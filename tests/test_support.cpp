/*
 * Implements the tests' helpers for fixture files, for byte strings given as numbers, and for
 * copying through the clipboard.
 */
#include "test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QWidget>

namespace testsupport {

QString fixtureDir()
{
    return QStringLiteral(TALVERAN_SOURCE_DIR "/tests/data");
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A short or failed write gives another count, -1 on an error, and so counts as failure.
    return f.write(bytes) == bytes.size();
}

QByteArray bytes(std::initializer_list<int> codes)
{
    // The explicit vector selects the other overload; passing codes directly would call this
    // function again without end.
    return bytes(std::vector<int>(codes));
}

QByteArray bytes(const std::vector<int>& codes)
{
    QByteArray b;
    for (int c : codes)
        b.append(char(c));
    return b;
}

std::string show(const QByteArray& b)
{
    std::string s;
    // As unsigned char a byte such as 200 prints as 200, not as -56 where char is signed.
    for (unsigned char c : b)
        s += std::to_string(c) + ' ';
    return s;
}

QString copyWithCtrlC(QWidget* body)
{
    // Without this, text left from an earlier copy could pass for the result.
    QApplication::clipboard()->clear();
    body->setFocus();
    QTest::keyClick(body, Qt::Key_C, Qt::ControlModifier);
    return QApplication::clipboard()->text();
}

} // namespace testsupport
