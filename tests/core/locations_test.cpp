/*
 * Checks how the start-up folders follow from the path of the executable and two override strings,
 * and how the drive part is cut from a path. Each row of a constant table holds the three inputs
 * and the three expected folders; the test hands the inputs to computeLocations and compares the
 * results as exact text. A second, smaller table does the same for extractDrive. The rows share no
 * state, so their order is free.
 */
#include "core/locations.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* what;
    const char* exe;
    const char* cdrom;
    const char* masire;
    const char* drive;
    const char* data;
    const char* program;
};

const Case kCases[] = {
    {"drive D, no values", "D:\\VELM\\reader.exe", "", "", "D:\\", "D:\\OTHERDATA\\", "D:\\VELM\\"},
    {"program at the drive root", "C:\\reader.exe", "", "", "C:\\", "C:\\OTHERDATA\\", "C:\\"},
    {"VELMCDROM E:\\", "D:\\VELM\\reader.exe", "E:\\", "", "E:\\", "E:\\OTHERDATA\\", "D:\\VELM\\"},
    {"VELMCDROM E: gets nothing appended", "D:\\VELM\\reader.exe", "E:", "", "E:", "E:OTHERDATA\\", "D:\\VELM\\"},
    {"VELMCDROM blanks only is unset", "D:\\VELM\\reader.exe", "   ", "", "D:\\", "D:\\OTHERDATA\\", "D:\\VELM\\"},
    {"VELMCDROM kept untrimmed", "D:\\VELM\\reader.exe", " F:\\ ", "", " F:\\ ", " F:\\ OTHERDATA\\", "D:\\VELM\\"},
    {"MASIREDATA blanks only is unset", "D:\\VELM\\reader.exe", "", " \t ", "D:\\", "D:\\OTHERDATA\\", "D:\\VELM\\"},
    {"MASIREDATA kept with its blanks", "D:\\VELM\\reader.exe", "", "  G:\\DATA\\ ", "D:\\", "  G:\\DATA\\ ", "D:\\VELM\\"},
    {"MASIREDATA without trailing backslash", "D:\\VELM\\reader.exe", "", "G:\\DATA", "D:\\", "G:\\DATA", "D:\\VELM\\"},
    {"MASIREDATA wins for the data, VELMCDROM for the drive", "D:\\VELM\\reader.exe", "E:\\", "G:\\DATA\\", "E:\\", "G:\\DATA\\", "D:\\VELM\\"},
    {"network path without a drive letter", "\\\\server\\share\\VELM\\reader.exe", "", "", "\\", "\\OTHERDATA\\", "\\\\server\\share\\VELM\\"},
    {"POSIX path has no drive", "\\home\\ali\\VELM\\reader", "", "", "\\", "\\OTHERDATA\\", "\\home\\ali\\VELM\\"},
    {"lower-case drive letter", "c:\\x\\reader.exe", "", "", "c:\\", "c:\\OTHERDATA\\", "c:\\x\\"},
};

TEST(Locations, FollowTheStartUpRules)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const core::Locations loc = core::computeLocations(QString::fromLatin1(c.exe), QString::fromLatin1(c.cdrom),
                                                             QString::fromLatin1(c.masire));
        EXPECT_EQ(loc.driveRoot.toStdString(), c.drive);
        EXPECT_EQ(loc.dataRoot.toStdString(), c.data);
        EXPECT_EQ(loc.programDir.toStdString(), c.program);
    }
}

TEST(Locations, DrivePartOfAPath)
{
    // Server and share together count as the drive of a network path. The table above still
    // expects a lone backslash as the drive root for such a path.
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\a\\b.exe", "C:"},
        {"\\\\srv\\share\\a\\b.exe", "\\\\srv\\share"},
        {"\\\\srv\\share", "\\\\srv\\share"},
        {"\\a\\b", ""},
        {"", ""},
    };
    for (const auto& [path, drive] : cases)
        EXPECT_EQ(core::extractDrive(QString::fromLatin1(path)).toStdString(), drive) << path;
}

} // namespace
