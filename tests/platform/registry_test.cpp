/*
 * Checks reading text values from an ini file that takes the place of a registry key. A read first
 * makes sure the section exists, creating the file or adding the section if needed, and then looks
 * the value up without regard to case. A missing value reads as empty, while a value of another
 * type or a key that cannot be created is an error, which one of the two read functions throws and
 * the other turns into empty text. The tests share one file path, so it is cleared around each of
 * them.
 */
#include "platform/registry.h"

#include "platform/paths.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

// The ini stand-in for the key; on Windows the real key is used instead.
#ifndef Q_OS_WIN
namespace {

using platform::readRegistryText;
using platform::readRegistryTextOrEmpty;
using platform::registryFilePath;
using platform::RegistryError;

class Registry : public ::testing::Test {
protected:
    // A file left by an earlier run would hide whether the first read creates one.
    void SetUp() override { QFile::remove(registryFilePath()); }
    void TearDown() override
    {
        QFile::remove(registryFilePath());
        // One test puts a directory at this path, which QFile::remove does not delete. In the
        // other tests there is no directory here and the call does nothing.
        QDir().rmdir(registryFilePath());
    }

    static bool hasSectionLine(const QByteArray& text)
    {
        // Compares whole lines, so the name inside a value or a longer header does not count.
        // Trimming lets a carriage return pass.
        for (const QByteArray& line : text.split('\n'))
            if (line.trimmed() == "[VELMKTR]")
                return true;
        return false;
    }
};

TEST_F(Registry, FirstReadCreatesTheEmptyKey)
{
    EXPECT_EQ(registryFilePath(), platform::configDirectory() + QStringLiteral("/VELMKTR.ini"));
    ASSERT_FALSE(QFileInfo::exists(registryFilePath()));
    // The value does not exist, which is no error, but the read still leaves the section behind in
    // the file.
    EXPECT_EQ(readRegistryText(QStringLiteral("VELMCDROM")), QString());
    const QByteArray text = testsupport::readFile(registryFilePath());
    EXPECT_TRUE(hasSectionLine(text)) << text.constData();
    // a second read neither fails nor adds a second section
    EXPECT_EQ(readRegistryText(QStringLiteral("MASIREDATA")), QString());
    // Byte for byte the same, so the second read found the section and wrote nothing.
    EXPECT_EQ(testsupport::readFile(registryFilePath()), text);
}

TEST_F(Registry, AFileWithoutTheSectionGetsItAndKeepsTheRest)
{
    // The last line has no line break. One has to be written before the new header, or the header
    // would become part of the value. The value of the same name under Other must not be returned,
    // since it belongs to another key.
    ASSERT_TRUE(testsupport::writeFile(registryFilePath(), "[Other]\nVELMCDROM=\"D:\\\\\""));
    EXPECT_EQ(readRegistryText(QStringLiteral("VELMCDROM")), QString());
    const QByteArray text = testsupport::readFile(registryFilePath());
    EXPECT_TRUE(text.startsWith("[Other]\nVELMCDROM=\"D:\\\\\"\n")) << text.constData();
    EXPECT_TRUE(hasSectionLine(text)) << text.constData();
    // A second reader confirms that the old section still parses: the doubled backslash in the
    // file stands for one.
    QSettings other(registryFilePath(), QSettings::IniFormat);
    EXPECT_EQ(other.value(QStringLiteral("Other/VELMCDROM")).toString(), QStringLiteral("D:\\"));
}

TEST_F(Registry, ReadsTextValuesAsWrittenInTheIniFile)
{
    // The rules are those of QSettings. A backslash is written doubled, and blanks at the ends
    // survive only inside quotes. An unquoted comma makes a list, whose parts are joined again
    // with a comma and a blank: "/a,b/" reads as "/a, b/", while "/Books, Old/" happens to come
    // back unchanged. A leading "@" marks a typed value, so a literal one is doubled. Digits are
    // still text.
    struct Case {
        const char* name;
        const char* line;     // as it stands in the file
        const char* expected; // the text read
    } cases[] = {
        {"DRIVE", "DRIVE=E:\\\\", "E:\\"},
        {"QUOTEDDRIVE", "QUOTEDDRIVE=\"E:\\\\\"", "E:\\"},
        {"BLANKS", "BLANKS=\"  /srv/disc data/  \"", "  /srv/disc data/  "},
        {"ONLYBLANKS", "ONLYBLANKS=\"   \"", "   "},
        {"UNQUOTED", "UNQUOTED=   /srv/x/   ", "/srv/x/"},
        {"EMPTY", "EMPTY=", ""},
        {"QUOTEDCOMMA", "QUOTEDCOMMA=\"/a,b/\"", "/a,b/"},
        {"COMMA", "COMMA=/a,b/", "/a, b/"},
        {"COMMASPACE", "COMMASPACE=/Books, Old/", "/Books, Old/"},
        {"AT", "AT=@@at", "@at"},
        {"NUMBER", "NUMBER=5", "5"},
        {"PERSIAN", "PERSIAN=\"\xd9\x85\xd8\xb3\xdb\x8c\xd8\xb1\"", "\xd9\x85\xd8\xb3\xdb\x8c\xd8\xb1"},
    };
    // All the lines go into one file, so the cases also show that neighbouring values do not
    // affect each other.
    QByteArray file = "[VELMKTR]\n";
    for (const Case& c : cases)
        file += QByteArray(c.line) + '\n';
    ASSERT_TRUE(testsupport::writeFile(registryFilePath(), file));
    for (const Case& c : cases)
        EXPECT_EQ(readRegistryText(QLatin1String(c.name)), QString::fromUtf8(c.expected)) << c.line;
    EXPECT_EQ(readRegistryText(QStringLiteral("ABSENT")), QString());
    EXPECT_EQ(readRegistryText(QStringLiteral("drive")), QStringLiteral("E:\\")) << "names ignore case";
}

TEST_F(Registry, KeyAndValueNamesIgnoreCaseAndTheKeyIsNeverAddedTwice)
{
    // The section is recognised in any case, with blanks around or inside the brackets and after a
    // byte order mark. If a value exists in two spellings, the exact one wins: "/exact/" is
    // returned although "/low/" comes first. A value under Other is passed over even when it
    // matches exactly.
    struct Case {
        const char* file;
        const char* name;
        const char* expected;
    } cases[] = {
        {"[velmktr]\nmasiredata=/low/\n", "MASIREDATA", "/low/"},
        {"[VELMKTR]\nMasireData=/mixed/\n", "MASIREDATA", "/mixed/"},
        {"[VelmKtr]\nVELMCDROM=E:\\\\\n", "velmcdrom", "E:\\"},
        {"[Other]\nMASIREDATA=/no/\n[velmktr]\nmasiredata=/yes/\n", "MASIREDATA", "/yes/"},
        {"[VELMKTR]\nmasiredata=/low/\nMASIREDATA=/exact/\n", "MASIREDATA", "/exact/"},
        {"\xef\xbb\xbf[VELMKTR]\nMASIREDATA=/bom/\n", "MASIREDATA", "/bom/"},
        {"\xef\xbb\xbf[velmktr]\nmasiredata=/bom low/\n", "MASIREDATA", "/bom low/"},
        {"\xef\xbb\xbf[VELMKTR]\r\n", "MASIREDATA", ""},
        {"\xef\xbb\xbf[velmktr]\n", "VELMCDROM", ""},
        {"[Other]\nX=1\n  [ velmktr ]  \n", "VELMCDROM", ""},
        {"  [ Velmktr ]  \nVELMCDROM=D:\\\\\n", "VELMCDROM", "D:\\"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(testsupport::writeFile(registryFilePath(), c.file));
        EXPECT_EQ(readRegistryText(QLatin1String(c.name)), QString::fromUtf8(c.expected)) << c.file;
        // These files already have the section in some spelling, so reading must leave their bytes
        // alone, including the rows whose value is missing.
        EXPECT_EQ(testsupport::readFile(registryFilePath()), QByteArray(c.file)) << "no second key: " << c.file;
    }
}

TEST_F(Registry, ValuesWrittenThroughQSettingsReadBackExactly)
{
    // Each value holds something the ini format treats specially: outer blanks with a comma, a
    // leading "@", or a backslash at the very end.
    const QString values[] = {
        QStringLiteral("  C:\\Disc, Copy\\  "),
        QStringLiteral("E:"),
        QStringLiteral("@literal"),
        QStringLiteral("/trailing/backslash\\"),
    };
    readRegistryText(QStringLiteral("VELMCDROM"));
    {
        // The block matters: QSettings writes its changes out at the latest when it is destroyed,
        // so the reads below find them in the file.
        QSettings reg(registryFilePath(), QSettings::IniFormat);
        for (int i = 0; i < int(std::size(values)); ++i)
            reg.setValue(QStringLiteral("VELMKTR/V%1").arg(i), values[i]);
    }
    for (int i = 0; i < int(std::size(values)); ++i)
        EXPECT_EQ(readRegistryText(QStringLiteral("V%1").arg(i)), values[i]);
}

TEST_F(Registry, AValueOfAnotherTypeFailsAndOrEmptyReadsEmpty)
{
    // The "@" forms are how QSettings stores values that are not plain text. Even @Invalid() is an
    // error here, unlike a name that is absent altogether.
    const char* lines[] = {
        "BYTES=@ByteArray(C:\\\\)",
        "NUMBER=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)",
        "RECT=@Rect(1 2 3 4)",
        "INVALID=@Invalid()",
    };
    QByteArray file = "[VELMKTR]\nTEXT=fine\n";
    for (const char* line : lines)
        file += QByteArray(line) + '\n';
    ASSERT_TRUE(testsupport::writeFile(registryFilePath(), file));
    for (const char* line : lines) {
        // Takes the part before the first "=", so "RECT=@Rect(1 2 3 4)" gives "RECT".
        const QString name = QString::fromLatin1(line).section(QLatin1Char('='), 0, 0);
        EXPECT_THROW(readRegistryText(name), RegistryError) << line;
        EXPECT_EQ(readRegistryTextOrEmpty(name), QString()) << line;
    }
    // The unreadable neighbours do not spoil a good value in the same section.
    EXPECT_EQ(readRegistryTextOrEmpty(QStringLiteral("TEXT")), QStringLiteral("fine"));
}

TEST_F(Registry, AKeyThatCannotBeCreatedFailsAndOrEmptyReadsEmpty)
{
    // A directory where the file should be: it can be neither read nor made.
    ASSERT_TRUE(QDir().mkpath(registryFilePath()));
    // The failure must surface here as an exception, since an empty result would look like a value
    // that is merely missing.
    EXPECT_THROW(readRegistryText(QStringLiteral("VELMCDROM")), RegistryError);
    EXPECT_EQ(readRegistryTextOrEmpty(QStringLiteral("VELMCDROM")), QString());
}

} // namespace
#endif
