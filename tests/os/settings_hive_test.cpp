/*
 * Tests for the settings hive in memory and in its text form. Values survive Serialize and Parse
 * unchanged, and key paths and value names fold ASCII case only. DeleteKey needs an existing key
 * without subkeys, hand-edited text with spaces and comments is read, and each kind of malformed
 * text is refused with an error naming where it failed.
 */
#include "os/settings_hive.h"

#include <gtest/gtest.h>

#include "os/settings_file_io.h"

namespace zel::os {
namespace {

TEST(SettingsHive, TextAndNumbersSurviveTheFileForm) {
  SettingsHive hive;
  // Backslash, quotes, newline, CR, tab, a control byte, DEL and a trailing space all have to come
  // back unchanged while staying on one line.
  const std::string awkward = "C:\\dir \"quoted\"\nline2\r\t\x01\x7f end ";
  const std::string japanese = "\xE8\xA8\xAD\xE5\xAE\x9A";  // UTF-8, kept byte for byte
  hive.SetValue("Software\\ZEL\\Options", "Awkward", HiveValue::FromText(awkward));
  hive.SetValue("Software\\ZEL\\Options", japanese, HiveValue::FromText(japanese));
  hive.SetValue("Software\\ZEL\\Options", "Empty", HiveValue::FromText(""));
  hive.SetValue("Software\\ZEL\\MainWindow", "Zero", HiveValue::FromNumber(0));
  // 4294967295 is the largest 32-bit unsigned value; 4294967296 is refused further down.
  hive.SetValue("Software\\ZEL\\MainWindow", "Max", HiveValue::FromNumber(4294967295u));

  std::string text = hive.Serialize();
  SettingsHive back = SettingsHive::Parse(text);
  EXPECT_EQ(*back.FindValue("Software\\ZEL\\Options", "Awkward"), HiveValue::FromText(awkward));
  EXPECT_EQ(*back.FindValue("Software\\ZEL\\Options", japanese), HiveValue::FromText(japanese));
  EXPECT_EQ(*back.FindValue("Software\\ZEL\\Options", "Empty"), HiveValue::FromText(""));
  EXPECT_EQ(*back.FindValue("Software\\ZEL\\MainWindow", "Zero"), HiveValue::FromNumber(0));
  EXPECT_EQ(*back.FindValue("Software\\ZEL\\MainWindow", "Max"), HiveValue::FromNumber(4294967295u));
  // Serializing the parsed hive again gives the same text, so the form is stable.
  EXPECT_EQ(back.Serialize(), text);
  // Each value stays on one line, whatever bytes it holds.
  EXPECT_EQ(text.find("line2\r"), std::string::npos);
}

TEST(SettingsHive, KeysAndNamesIgnoreAsciiCaseOnly) {
  SettingsHive hive;
  hive.SetValue("Software\\ZEL\\Options", "ViewerPath", HiveValue::FromText("a"));
  // The name differs only in case, so this overwrites the same value instead of adding one.
  hive.SetValue("SOFTWARE\\zel\\OPTIONS", "viewerpath", HiveValue::FromText("b"));
  ASSERT_NE(hive.FindValue("software\\Zel\\options", "VIEWERPATH"), nullptr);
  EXPECT_EQ(hive.FindValue("software\\Zel\\options", "VIEWERPATH")->Text, "b");
  // The key keeps its first spelling even though the second SetValue spelled it in capitals.
  EXPECT_EQ(hive.Serialize().find("OPTIONS"), std::string::npos) << "the first spelling is kept";
  // Bytes outside ASCII are not folded: U+00C4 and U+00E4 are different names.
  hive.SetValue("Software\\ZEL", "\xC3\x84", HiveValue::FromText("upper"));
  EXPECT_EQ(hive.FindValue("Software\\ZEL", "\xC3\xA4"), nullptr);
}

TEST(SettingsHive, DeleteKeyNeedsAnExistingKeyWithoutSubkeys) {
  SettingsHive hive;
  hive.SetValue("Software\\ZEL\\Options", "A", HiveValue::FromText("1"));
  // SetValue creates every missing parent of the key.
  EXPECT_TRUE(hive.KeyExists("Software")) << "parents are created with the key";
  EXPECT_EQ(hive.DeleteKey("Software\\ZEL\\MainWindow"), HiveDeleteResult::Missing);
  // Options still sits under ZEL, so ZEL cannot be deleted yet.
  EXPECT_EQ(hive.DeleteKey("Software\\ZEL"), HiveDeleteResult::HasSubkeys);
  EXPECT_EQ(hive.DeleteKey("software\\zel\\options"), HiveDeleteResult::Deleted);
  EXPECT_EQ(hive.FindValue("Software\\ZEL\\Options", "A"), nullptr);
  EXPECT_TRUE(hive.KeyExists("Software\\ZEL")) << "the parent stays";
  EXPECT_EQ(hive.DeleteKey("Software\\ZEL"), HiveDeleteResult::Deleted);
  // A key whose name merely begins like another is no subkey of it.
  hive.CreateKey("Software\\ZELX");
  // Sharing the text "Software\ZEL" as a prefix does not make ZELX a subkey of ZEL.
  EXPECT_FALSE(hive.HasSubkeys("Software\\ZEL"));
  // An empty component between two backslashes is refused.
  EXPECT_THROW(hive.CreateKey("Software\\\\ZEL"), std::invalid_argument);
}

TEST(SettingsHive, ReadsAHandEditedFile) {
  // CR LF line ends, '#' and ';' comments, blank lines, spaces around brackets and '=', and a
  // missing final line end are all accepted.
  SettingsHive hive = SettingsHive::Parse(
      "ZEL settings hive 1\r\n"
      "# my notes\r\n"
      "\r\n"
      "  [Software\\ZEL\\Options]  \r\n"
      "  \"TempDir\"  =  \"  /tmp/x  \"  \r\n"
      "\"Count\"=number: 12\r\n"
      "; trailing comment");
  // Spaces inside the quotes belong to the value.
  EXPECT_EQ(hive.FindValue("Software\\ZEL\\Options", "TempDir")->Text, "  /tmp/x  ");
  // A space after "number:" is allowed.
  EXPECT_EQ(hive.FindValue("Software\\ZEL\\Options", "Count")->Number, 12u);
  EXPECT_TRUE(hive.KeyExists("Software\\ZEL"));
}

TEST(SettingsHive, RefusesTextThatIsNoHive) {
  const std::string sig = "ZEL settings hive 1\n";
  struct Case {
    std::string text;
    std::string where;
  } cases[] = {
      {"", "line 1"},
      {"ZEL settings hive 2\n", "line 1"},
      {sig + "[Software\\ZEL]\n\"Name\"=\"cut off", "line 3"},
      {sig + "\"Name\"=\"x\"\n", "line 2"},
      {sig + "[Software\\ZEL]\n\"N\"=number:-1\n", "line 3"},
      {sig + "[Software\\ZEL]\n\"N\"=number:4294967296\n", "line 3"},
      {sig + "[Software\\ZEL]\n\"N\"=number:\n", "line 3"},
      {sig + "[Software\\ZEL]\n\"N\"=12\n", "line 3"},
      {sig + "[Software\\ZEL]\n\"N\"=\"a\\q\"\n", "line 3"},
      {sig + "[Software\\ZEL]\n\"N\"=\"a\\x4\"\n", "line 3"},
      {sig + "[Software\\ZEL]\n\"N\"=\"a\" junk\n", "line 3"},
      {sig + "[Software\\ZEL]\n\"N\" \"a\"\n", "line 3"},
      {sig + "[Software\\\\ZEL]\n", "line 2"},
      {sig + "[Software\\ZEL\n", "line 2"},
      {sig + "[]\n", "line 2"},
      {sig + "garbage\n", "line 2"},
      {sig + std::string("[A]\n\"N\"=\"\0\"\n", 12), "NUL"},
  };
  for (const Case& c : cases) {
    try {
      SettingsHive::Parse(c.text);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const SettingsSyntaxError& e) {
      EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << e.what() << " for: " << c.text;
    }
  }
}

}  // namespace
}  // namespace zel::os
