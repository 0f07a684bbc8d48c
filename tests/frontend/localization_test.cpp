// The translators' catalogues: what the reader accepts and refuses, that every shipped
// language has a text for every label, and what a label missing from one shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/log.h"
#include "frontend/localization.h"
#include "frontend/po_catalog.h"

using frontend::Localization;
using frontend::parse_po;
using frontend::PoCatalog;

namespace {

// One text carries the awkward cases together: a comment, the header entry with its empty msgid, a
// string continued on an indented line, a carriage return before a newline, and a last line with
// no newline at all. The parts of a continued string are joined with nothing between them, so "Sag
// " keeps its own space.
TEST(PoCatalog, ReadsEntriesContinuationsAndEscapes) {
  const std::string text =
      "# a comment\n"
      "msgid \"\"\n"
      "msgstr \"\"\n"
      "\"Language: de\\n\"\n"
      "\n"
      "msgid \"PLAY\"\n"
      "msgstr \"SPIELEN\"\n"
      "\n"
      "msgid \"Say \\\"hi\\\"\"\n"
      "msgstr \"Sag \"\n"
      "  \"\\\"hallo\\\"\\\\\"\r\n"
      "msgid \"LAST\"\n"
      "msgstr \"\"";
  PoCatalog c;
  std::string error;
  ASSERT_TRUE(parse_po(text, c, error)) << error;
  EXPECT_EQ(c.entries.size(), 3u) << "the header entry is not a label";
  EXPECT_EQ(c.entries.at("PLAY"), "SPIELEN");
  EXPECT_EQ(c.entries.at("Say \"hi\""), "Sag \"hallo\"\\");
  // An empty msgstr reads as an entry with an empty text. Refusing empty texts is left to the
  // check of the shipped catalogues further down.
  EXPECT_EQ(c.entries.at("LAST"), "");
}

TEST(PoCatalog, RefusesWhatItCannotReadWhole) {
  struct Case {
    const char* text;
    const char* says;
  };
  const Case cases[] = {
      {"msgid \"A\"\n", "without msgstr"},
      {"msgstr \"A\"\n", "out of place"},
      {"msgid \"A\"\nmsgstr \"x\"\n\nmsgid \"A\"\nmsgstr \"y\"\n", "twice"},
      {"msgid \"A\nmsgstr \"x\"\n", "unterminated"},
      {"msgid \"A\" junk\nmsgstr \"x\"\n", "after the closing quote"},
      {"msgid \"\\q\"\nmsgstr \"x\"\n", "unknown escape"},
      {"msgid_plural \"A\"\n", "unknown keyword"},
      {"msgctxt \"menu\"\nmsgid \"A\"\nmsgstr \"x\"\n", "unknown keyword"},
      {"msgid A\nmsgstr \"x\"\n", "quoted string"},
      {"\"loose\"\n", "outside an entry"},
      {"msgid \"A\"\nmsgstr \"x\"\nmsgstr \"y\"\n", "out of place"},
  };
  for (const Case& c : cases) {
    PoCatalog out;
    // The output is filled before the call, so a failed parse can be seen to leave it alone. The
    // row with "A" twice fails only after one good entry was read, and that entry must not show up
    // here either.
    out.entries["kept"] = "as it was";
    std::string error;
    EXPECT_FALSE(parse_po(c.text, out, error)) << c.text;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " -> " << error;
    EXPECT_NE(error.find("line "), std::string::npos) << error;
    EXPECT_EQ(out.entries.size(), 1u) << "nothing half-read";
  }
  // One byte over the limit. The text is a run of '#' as in a comment, which leaves its size as
  // the ground for refusal.
  PoCatalog out;
  std::string error;
  EXPECT_FALSE(parse_po(std::string(frontend::kMaxPoBytes + 1, '#'), out, error));
}

TEST(Catalogues, EveryLanguageHasATextForEveryLabel) {
  PoCatalog english;
  std::string error;
  ASSERT_TRUE(Localization::load_catalogue("en", english, error)) << error;
  // Without a floor on the count, an empty English catalogue would let the loops below pass
  // without comparing anything.
  ASSERT_GT(english.entries.size(), 50u);
  ASSERT_GE(Localization::languages().size(), 4u);
  for (const frontend::Language& l : Localization::languages()) {
    SCOPED_TRACE(l.code);
    PoCatalog c;
    ASSERT_TRUE(Localization::load_catalogue(l.code, c, error)) << error;
    for (const auto& [id, text] : english.entries) {
      auto it = c.entries.find(id);
      ASSERT_NE(it, c.entries.end()) << "no \"" << id << "\"";
      EXPECT_FALSE(it->second.empty()) << "\"" << id << "\" is empty";
    }
    // The other direction: with both loops passed, the language has exactly the ids English has.
    for (const auto& [id, text] : c.entries) EXPECT_TRUE(english.entries.count(id)) << "\"" << id << "\" is not a label";
  }
}

TEST(Catalogues, AMissingTextFallsBackToEnglishAndIsLoggedOnce) {
  Localization& l = Localization::instance();
  // The instance is shared by the whole process, so the test resets it both before and after its
  // own use.
  l.reset();
  // 3 is French. English is 1, which is also where the unknown number 99 ends up below.
  l.set_language(3);
  EXPECT_EQ(l.current(), 3);
  EXPECT_EQ(l.tr("PLAY"), "JOUER");
  engine::Log::Capture log;
  EXPECT_EQ(l.tr("NOT A LABEL"), "NOT A LABEL");
  EXPECT_EQ(l.tr("NOT A LABEL"), "NOT A LABEL");
  EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                          [](const std::string& line) { return line.find("NOT A LABEL") != std::string::npos; }),
            1);
  EXPECT_EQ(l.tr("LANGUAGE_NAME"), "Français");
  l.set_language(99);  // unknown: English
  EXPECT_EQ(l.current(), 1);
  EXPECT_EQ(l.tr("LANGUAGE_NAME"), "English");
  EXPECT_EQ(l.tr("PLAY"), "PLAY");
  l.reset();
}

}  // namespace
