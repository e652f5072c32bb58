#pragma once
// A translation and commentary window: a document window beside the main
// text. Its works, choice box and following of the main text come with the
// book list; until then it is an empty document window of the frame.
#include "shell/window_base.h"

#include <QWidget>

namespace commentary {

class TSHARH_TARJOMEH : public QWidget, public shell::WindowBase {
    Q_OBJECT
public:
    // number is 1 or 2.
    explicit TSHARH_TARJOMEH(int number, QWidget* parent = nullptr);
    int number() const { return m_number; }

protected:
    bool previewKey(QKeyEvent& key, QWidget* receiver) override;

private:
    int m_number;
};

} // namespace commentary
