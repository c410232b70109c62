#include "cvmixer/profile_file.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using cvmixer::ProfileFile;

TEST(ProfileFile, readsKeysOfTheirSectionWithTheProfileRules)
{
    const ProfileFile file = ProfileFile::fromBytes(
        "key=outside\r\n"
        "[Other]\r\n"
        "szPname=wrong section\r\n"
        "  [ cvmixer2.0.1 ]  \r\n"
        "; a remark\r\n"
        "  SZPNAME  =  Card \xe9t\xe9  \r\n"
        "szPname=second one\n"
        "Quoted=\"  spaced  \"\r\n"
        "Half=\"open\r\n"
        "Empty=\r\n"
        "Equals=a=b\r\n"
        "no equals sign\r\n");
    const QString section = QStringLiteral("CvMixer2.0.1");
    EXPECT_EQ(file.value(section, QStringLiteral("szPname")), QStringLiteral("Card \u00e9t\u00e9"));
    EXPECT_EQ(file.value(section, QStringLiteral("quoted")), QStringLiteral("  spaced  "));
    EXPECT_EQ(file.value(section, QStringLiteral("Half")), QStringLiteral("\"open"));
    EXPECT_EQ(file.value(section, QStringLiteral("Empty")), QString(""));
    EXPECT_EQ(file.value(section, QStringLiteral("Equals")), QStringLiteral("a=b"));
    EXPECT_EQ(file.value(section, QStringLiteral("key")), std::nullopt);
    EXPECT_EQ(file.value(QStringLiteral("Missing"), QStringLiteral("szPname")), std::nullopt);
    EXPECT_EQ(file.sectionValues(section).value(QStringLiteral("SZPNAME")), QStringLiteral("Card \u00e9t\u00e9"));
}

TEST(ProfileFile, settingKeysKeepsTheOtherLinesAndWritesWindowsText)
{
    ProfileFile file = ProfileFile::fromBytes("[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");
    file.setValue(QStringLiteral("a"), QStringLiteral("X"), QStringLiteral("10"));
    file.setValue(QStringLiteral("A"), QStringLiteral("z"), QStringLiteral("\u00e9"));
    file.setValue(QStringLiteral("C"), QStringLiteral("w"), QStringLiteral("3"));
    EXPECT_EQ(file.toBytes(), QByteArray("[A]\r\nX=10\r\nz=\xe9\r\n\r\n[B]\r\ny=2\r\n[C]\r\nw=3\r\n"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("card.cvm"));
    ASSERT_TRUE(file.save(path));
    const auto back = ProfileFile::load(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->value(QStringLiteral("A"), QStringLiteral("z")), QStringLiteral("\u00e9"));
    EXPECT_FALSE(ProfileFile::load(dir.filePath(QStringLiteral("missing.cvm"))));
}
