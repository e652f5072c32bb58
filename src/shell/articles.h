#pragma once
// The 33 prefaces and articles: where each lives and the caption that names
// it in the article menus of the main window and of the article reader.
#include <QByteArray>
#include <functional>
#include <vector>

class QAction;
class QMenu;

namespace shell {

struct Article {
    int number;             // 1..33
    const char* group;      // menu group: moghadameh1, maghal1, N10 (N1 in the reader), maghal2, maghal3
    const char* item;       // item name in the main window's menu
    const char* readerItem; // item name in the article reader's menu
    const char* directory;  // below the data root, without the final "\"
    const char* table;      // "01.DB"
    bool english;           // the English font set
    QByteArray caption;     // the menu caption; the lookup key of the entry
};

const std::vector<Article>& articles();
// The entry whose caption is exactly this text; nullptr when none.
const Article* articleByCaption(const QByteArray& caption);

// Adds the prefaces and articles submenus, their groups and the 33 items to
// `menu`, as both article menus carry them; the article reader's names its
// items and the translations group its own way and puts a separator between
// the two submenus. Each item is handed to `attach` with its entry.
void fillArticleMenu(QMenu* menu, bool readerNames, const std::function<void(QAction*, const Article&)>& attach);

} // namespace shell
