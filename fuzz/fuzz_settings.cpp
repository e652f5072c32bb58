// libFuzzer target: a window brought back from a settings file of any bytes.
// Whatever the file holds, the window ends inside its size limits, a listed
// property gets at most its saved text and the file is only read.
#include "fuzz_support.h"
#include "platform/paths.h"
#include "shell/settings_store.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QWidget>

FUZZ_APPLICATION(QApplication)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray content = fuzz::bytesOf(data, size);
    const QString path = QDir(platform::windowsDirectory()).filePath(QStringLiteral("FUZZSET"));
    fuzz::writeFile(path, content);

    QWidget window;
    window.setGeometry(10, 20, 300, 200);
    auto* part = new QWidget(&window);
    auto* edit = new QLineEdit(&window);
    edit->setObjectName(QStringLiteral("Edit1"));
    int calls = 0;
    QString applied;
    shell::SettingsStore store(QStringLiteral("FUZZSET"), QStringLiteral("Win"));
    store.setSizeLimits(QSize(50, 40), QSize(2000, 1500));
    store.addProperty(QStringLiteral("Edit1.Text"), [] { return QString(); },
                      [&](const QString& v) { ++calls; applied = v; });
    store.addVisibility(QStringLiteral("Part.Visible"), part, &window);
    store.restore(&window);

    const QSize s = window.size();
    FUZZ_CHECK(s.width() >= 50 && s.width() <= 2000 && s.height() >= 40 && s.height() <= 1500);
    FUZZ_CHECK(calls <= 1);
    if (calls == 1)
        FUZZ_CHECK(applied.size() <= content.size());
    FUZZ_CHECK(fuzz::readFile(path) == content);
    return 0;
}
