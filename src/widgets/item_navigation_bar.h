#pragma once
// The navigation bar of the reading windows: for each kind of item a check
// box, its caption and a number input, laid out from the right; the page
// input and its caption at the left end; the hidden unit input and mode
// radios the windows read and drive.
#include "widgets/panels.h"

#include <span>
#include <vector>

class QCheckBox;
class QLabel;
class QRadioButton;
class QSpinBox;

namespace widgets {

// One kind of item, from the right: its letter, its largest number, the
// digits its input has room for, and the names of its three parts.
struct ItemGroupSpec {
    char kind;
    int max;
    int digits;
    const char* boxName;
    const char* labelName;
    const char* inputName;
};

// The page input accepts 0 to `last` and starts at `first`.
struct PageRange {
    int first;
    int last;
};

class ItemNavigationBar : public GradientPanel {
    Q_OBJECT
public:
    // The first group starts ticked.
    ItemNavigationBar(std::span<const ItemGroupSpec> groups, PageRange pages, QWidget* parent = nullptr);

    // The parts of a kind; nullptr for a kind the bar lacks.
    QCheckBox* box(char kind) const;
    QLabel* label(char kind) const;
    QSpinBox* input(char kind) const;

    QSpinBox* unitInput() const { return m_unit; }
    QRadioButton* unitMode() const { return m_unitMode; }
    QRadioButton* pageMode() const { return m_pageMode; }
    QLabel* modeLabel() const { return m_modeLabel; }
    QSpinBox* pageInput() const { return m_page; }
    QLabel* pageLabel() const { return m_pageLabel; }

    // Ticks the kind's box alone, enables its caption and input only, and
    // runs its input's change.
    void tick(char kind);
    // Shows an item: its number in its input, its box ticked alone. Any
    // other kind leaves every box unticked.
    void showItem(char kind, int number);
    void layOut();

    // The program-wide mark of a user action on an item input: set by a
    // focus, press, key or wheel on one, cleared by whoever shows the item.
    static bool userEdit();
    static void setUserEdit(bool on);

signals:
    // Every change of an item input, by code or by the user, before itemChosen.
    void itemValueChanged(char kind, int value);
    // A number the user chose, in range.
    void itemChosen(char kind, int number);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Group {
        char kind;
        QCheckBox* box;
        QLabel* label;
        QSpinBox* input;
    };
    void addGroup(const ItemGroupSpec& spec);
    void buildModeParts(PageRange pages);
    void inputChanged(const Group& g);
    void watchInput(QSpinBox* input);
    const Group* group(char kind) const;

    std::vector<Group> m_groups;
    QSpinBox* m_unit = nullptr;
    QRadioButton* m_unitMode = nullptr;
    QRadioButton* m_pageMode = nullptr;
    QLabel* m_modeLabel = nullptr;
    QSpinBox* m_page = nullptr;
    QLabel* m_pageLabel = nullptr;
};

} // namespace widgets
