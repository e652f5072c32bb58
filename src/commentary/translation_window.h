#pragma once
// A translation and commentary window: a document window beside the main
// text. Its works, choice box and following of the main text come with the
// book list; until then it is an empty document window of the frame.
#include "shell/settings_store.h"

#include <QWidget>

class TSHARH_TARJOMEH : public QWidget {
    Q_OBJECT
public:
    // number is 1 or 2.
    explicit TSHARH_TARJOMEH(int number, QWidget* parent = nullptr);
    int number() const { return m_number; }

    void restoreSettings();
    void saveSettings();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_number;
    shell::SettingsStore m_settings;
};
