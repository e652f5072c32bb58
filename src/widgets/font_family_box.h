#pragma once
// A drop-down list of the installed font families that fills itself when
// first shown or asked for a font: the platform's font box reads every
// family, its writing systems and two picture files the moment it is made.
#include <QComboBox>
#include <QFont>

namespace widgets {

class FontFamilyBox : public QComboBox {
    Q_OBJECT
public:
    explicit FontFamilyBox(QWidget* parent = nullptr);

    QFont currentFont() const;
    // Chooses the family of `font`, or the family the system would draw it in.
    void setCurrentFont(const QFont& font);
    void showPopup() override;

signals:
    void currentFontChanged(const QFont& font);

protected:
    bool event(QEvent* event) override;

private:
    void fill();

    bool m_filled = false;
};

} // namespace widgets
