/*
 * Holds a fixed list of articles and fills menus from it. Each article's group string picks its
 * submenu, and the caller's `attach` receives every action with its article, so what a click does
 * is decided outside. Captions are display-font bytes except for the English entries, which are
 * plain Latin text; articleByCaption compares those same bytes.
 */
#include "shell/articles.h"

#include "display/display_text.h"
#include "widgets/menus.h"

#include <QAction>
#include <QFont>
#include <QMenu>
#include <map>

namespace shell {

namespace {
// Builds UTF-8 digits, so 12 becomes "۱۲". `n` must not be negative: a minus sign would index
// before the table.
QByteArray persianNumber(int n)
{
    static const char* const digits[] = {"۰", "۱", "۲", "۳", "۴", "۵", "۶", "۷", "۸", "۹"};
    QByteArray s;
    for (const char c : QByteArray::number(n))
        s += digits[c - '0'];
    return s;
}

// Title and number are joined while both are still UTF-8, then converted in one go.
QByteArray numbered(const char* title, int n)
{
    return display::caption((QByteArray(title) + " " + persianNumber(n)).constData());
}
} // namespace

// Built once on first use and never changed, so references and pointers to its entries stay valid.
// The order here is also the order within each submenu.
const std::vector<Article>& articles()
{
    static const std::vector<Article> list = [] {
        std::vector<Article> a;
        a.push_back({1, "moghadameh1", "collector1", "collector1", "ABOUT\\01", "01.DB", false, display::caption("مقدمه گردآورنده")});
        a.push_back({2, "moghadameh1", "collector2", "collector2", "ABOUT\\01", "02.DB", false, display::caption("مقدمه عربی")});
        a.push_back({3, "moghadameh1", "PREFACEBYCOLLECTOR1", "PREFACEBYCOLLECTOR1", "ABOUT\\01", "03.DB", true, "PREFACE BY THE COLLECTOR"});
        static const char* const emam[] = {"EMAM1", "EMAM2", "EMAM3", "EMAM4", "EMAM5", "EMAM6", "EMAM7", "EMAM8", "EMAM9", "EMAM10"};
        // Shared by three groups, each starting again from the first name; it must be at least as
        // long as the largest group, now 13.
        static const char* const tables[] = {"01.DB", "02.DB", "03.DB", "04.DB", "05.DB", "06.DB", "07.DB",
                                             "08.DB", "09.DB", "10.DB", "11.DB", "12.DB", "13.DB"};
        // Identifiers continue from the three entries above: i = 0 gives 4 with title number 1,
        // and i = 9 gives 13 with title number 10. The next entry therefore starts at 14.
        for (int i = 0; i < 10; ++i)
            a.push_back({4 + i, "maghal1", emam[i], emam[i], "ABOUT\\02\\01", tables[i], false, numbered("گفتار", i + 1)});
        a.push_back({14, "N10", "N11", "N2", "ABOUT\\02\\02", "01.DB", false, display::caption("درباره ترجمه فارسی")});
        a.push_back({15, "N10", "N12", "N3", "ABOUT\\02\\02", "02.DB", false, display::caption("درباره ترجمه‌های دیگر")});
        a.push_back({16, "N10", "ENGLISHTRANS1", "ENGLISHTRANS1", "ABOUT\\02\\02", "03.DB", true, "ENGLISH TRANS."});
        static const char* const ayat[] = {"AYAT1", "AYAT2", "AYAT3", "AYAT4"};
        for (int i = 0; i < 4; ++i)
            a.push_back({17 + i, "maghal2", ayat[i], ayat[i], "ABOUT\\02\\03", tables[i], false, numbered("بخش", i + 1)});
        static const char* const sc[] = {"SCOLLECTOR1", "SCOLLECTOR2",  "SCOLLECTOR3",  "SCOLLECTOR4", "SCOLLECTOR5",
                                         "SCOLLECTOR6", "SCOLLECTOR7",  "SCOLLECTOR8",  "SCOLLECTOR9", "SCOLLECTOR10",
                                         "SCOLLECTOR11", "SCOLLECTOR12", "SCOLLECTOR13"};
        for (int i = 0; i < 13; ++i)
            a.push_back({21 + i, "maghal3", sc[i], sc[i], "ABOUT\\02\\04", tables[i], false, numbered("جستار", i + 1)});
        return a;
    }();
    return list;
}

// Matches exact bytes and returns the first hit, or null when no caption is equal.
const Article* articleByCaption(const QByteArray& caption)
{
    for (const Article& a : articles())
        if (a.caption == caption)
            return &a;
    return nullptr;
}

void fillArticleMenu(QMenu* menu, bool readerNames, const std::function<void(QAction*, const Article&)>& attach)
{
    using display::caption;
    // Only the submenu's object name varies; its key in `groups` stays "N10" because the articles
    // refer to it by that.
    const char* translations = readerNames ? "N1" : "N10";
    QMenu* moghadameh1 = widgets::makeMenu(menu, "moghadameh1", caption("مقدمه‌ها"));
    QMenu* moghadameh2 = widgets::makeMenu(menu, "moghadameh2", caption("مقاله‌ها"));
    std::map<QByteArray, QMenu*> groups;
    groups["moghadameh1"] = moghadameh1;
    groups["maghal1"] = widgets::makeMenu(moghadameh2, "maghal1", caption("گفتارها"));
    groups["N10"] = widgets::makeMenu(moghadameh2, translations, caption("ترجمه‌ها"));
    groups["maghal2"] = widgets::makeMenu(moghadameh2, "maghal2", caption("آیات در کتاب"));
    groups["maghal3"] = widgets::makeMenu(moghadameh2, "maghal3", caption("جستارهای گردآورنده"));
    // Listed by hand because walking the map would give byte order, putting "N10" first.
    for (const char* g : {"maghal1", "N10", "maghal2", "maghal3"})
        moghadameh2->addMenu(groups[g]);
    for (const Article& a : articles()) {
        // An unknown group would insert a null menu here, so every group used in the list needs
        // its entry above.
        QMenu* m = groups[a.group];
        QAction* act = m->addAction(a.english ? QString::fromLatin1(a.caption) : display::toScreen(a.caption));
        act->setObjectName(QString::fromLatin1(readerNames ? a.readerItem : a.item));
        if (a.english)
            act->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
        // Runs last, so the callback sees the action with its name and font already set. It must
        // hold a function, as calling an empty one throws.
        attach(act, a);
    }
    menu->addMenu(moghadameh1);
    if (readerNames)
        menu->addSeparator()->setObjectName(QStringLiteral("N4"));
    menu->addMenu(moghadameh2);
}

} // namespace shell
