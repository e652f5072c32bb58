#pragma once
// Fixed captions of the reading windows, as display-font text. The kind
// captions are shared by every window that names an item.
#include <QByteArray>

namespace text::captions {

// The caption of an item kind by its letter ('K', 'L', 'S', 'H'); empty otherwise.
QByteArray kindCaption(char kind);

QByteArray mainTextTitle();
QByteArray printerFailed();

// Window menu of the main text window: what each item will do.
QByteArray showToolBar();
QByteArray hideToolBar();
QByteArray showFrame();
QByteArray hideFrame();
QByteArray showBar();
QByteArray hideBar();

} // namespace text::captions
