#ifndef SAME_TEXT_H
#define SAME_TEXT_H

// The comparison of two texts for the tests that compare whole outputs,
// which may hold millions of lines: GoogleTest's own would print both.

#include <gtest/gtest.h>

#include <string>

// For EXPECT_PRED_FORMAT2(SameText, got, expected): whether the texts are
// the same, byte for byte. Where they are not, the failure gives the size
// of each in bytes and lines, the first line that differs, by its number,
// the column and byte where it differs, and the lines around it in each
// text, quoted with their line ends; a long line is shown around that
// column.
testing::AssertionResult SameText(const char* gotExpression, const char* expectedExpression,
                                  const std::string& got, const std::string& expected);

#endif
