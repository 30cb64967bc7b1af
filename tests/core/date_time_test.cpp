/*
 * Pins down date-time text and version text. Formatting writes zero-padded year/month/day
 * hour:minute:second with slashes, and parsing reads that back. Parsing also accepts dashes, dots
 * and a missing time or seconds, and rejects impossible dates, non-dates and empty text. A minor
 * version always shows two digits.
 */
#include "core/date_time.h"

#include "core/app_state.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace quodlet::core {
namespace {

TEST(DateTime, TextRoundTripAndParsing) {
  DateTime t = MakeDateTime({2004, 5, 6, 12, 34, 56});
  EXPECT_EQ(FormatDateTime(t), u"2004/05/06 12:34:56");
  EXPECT_EQ(ParseDateTimeText(FormatDateTime(t)), t);
  EXPECT_EQ(ParseDateTimeText(u"2004-5-6"), MakeDateTime({2004, 5, 6, 0, 0, 0}));
  EXPECT_EQ(ParseDateTimeText(u"2004.05.06 1:02"), MakeDateTime({2004, 5, 6, 1, 2, 0}));
  EXPECT_FALSE(ParseDateTimeText(u"2004/02/30"));
  EXPECT_FALSE(ParseDateTimeText(u"version 3"));
  EXPECT_FALSE(ParseDateTimeText(u""));
  EXPECT_TRUE(DateTime{}.IsZero());
  // The zero value is not empty when formatted: it prints as the date 1899/12/30.
  EXPECT_EQ(FormatDate(DateTime{}), u"1899/12/30");
}

TEST(AppVersion, MinorHasTwoDigits) {
  EXPECT_EQ(MakeAppVersion(3, 12), u"3.12");
  EXPECT_EQ(MakeAppVersion(3, 5), u"3.05");
}

}  // namespace
}  // namespace quodlet::core
