// The memo helpers: a read-only text panel used as a list of lines.

#include "platform/memo.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTextCursor>

namespace vireo {
namespace {

using Lines = std::vector<std::string>;

TEST(Memo, LinesAreSetReadAndAddedAsAList) {
  QPlainTextEdit memo;
  memo.setReadOnly(true);
  EXPECT_EQ(MemoLines(&memo), Lines{});
  MemoSetLines(&memo, {"", "    MARKED LOCUS POINTS"});
  EXPECT_EQ(MemoLines(&memo), (Lines{"", "    MARKED LOCUS POINTS"}));
  MemoAddLine(&memo, " +1.0000E+00 -2.0000E+00");
  EXPECT_EQ(MemoLines(&memo), (Lines{"", "    MARKED LOCUS POINTS", " +1.0000E+00 -2.0000E+00"}));
  EXPECT_EQ(MemoText(&memo), "\n    MARKED LOCUS POINTS\n +1.0000E+00 -2.0000E+00\n");
  MemoClear(&memo);
  EXPECT_EQ(MemoLines(&memo), Lines{});
}

// A lone empty line is a line: the listings start with one, then add to it.
TEST(Memo, LeadingEmptyLinesAreKept) {
  QPlainTextEdit memo;
  MemoClear(&memo);
  MemoAddLine(&memo, "");
  EXPECT_EQ(MemoLines(&memo), Lines{""});
  MemoAddLine(&memo, "");
  MemoAddLine(&memo, " ZEROS:");
  EXPECT_EQ(MemoLines(&memo), (Lines{"", "", " ZEROS:"}));
  MemoSetLines(&memo, {""});
  EXPECT_EQ(MemoLines(&memo), Lines{""});
  MemoSetLines(&memo, {});
  EXPECT_EQ(MemoLines(&memo), Lines{});

  QPlainTextEdit copy;  // the listing copied to a second memo and back, unchanged
  MemoSetLines(&memo, {"", "    GAIN = +1.0000E+00", ""});
  MemoSetLines(&copy, MemoLines(&memo));
  EXPECT_EQ(MemoLines(&copy), (Lines{"", "    GAIN = +1.0000E+00", ""}));
}

TEST(Memo, SelectAllSelectsTheWholeText) {
  QPlainTextEdit memo;
  memo.setReadOnly(true);
  MemoSetLines(&memo, {"", "         OPEN-LOOP", "      BODE PARAMETERS", ""});
  MemoSelectAll(&memo);
  EXPECT_EQ(memo.textCursor().selectedText(),
            QString("\u2029         OPEN-LOOP\u2029      BODE PARAMETERS\u2029"));
}

}  // namespace
}  // namespace vireo
