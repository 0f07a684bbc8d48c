/*
 * Checks the URL helpers on plain strings: percent encoding and decoding, joining a base with a
 * path, and reading the scheme. Encoding depends on the place in the URL, since a slash or a pair
 * of dots means something in a path but not in a query value.
 */
#include "engine/net/url.h"

#include <gtest/gtest.h>

using namespace engine::net;

TEST(Url, PathSegmentsAndQueryValuesKeepOnlyUnreservedCharacters) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"", ""},
      {"AZaz09-._~", "AZaz09-._~"},
      {"a b", "a%20b"},
      {"inst/1.jpg", "inst%2F1.jpg"},
      {"a?b=c&d#e+f", "a%3Fb%3Dc%26d%23e%2Bf"},
      {"%", "%25"},
      {"\xC3\xA4", "%C3%A4"},  // UTF-8 byte by byte
      {std::string("\0x", 2), "%00x"},
      {"...", "..."},
  };
  for (const Case& c : cases) {
    // Both encoders must give the same result for the whole table; they part ways on the dot
    // segments tested below.
    EXPECT_EQ(encode_path_segment(c.in), c.out) << c.in;
    EXPECT_EQ(encode_query_value(c.in), c.out) << c.in;
  }
}

TEST(Url, DotSegmentsCannotClimbOutOfTheirFolder) {
  // Dots are normally kept, but a segment made of just one or two of them would be read as a
  // folder step, so it is escaped.
  EXPECT_EQ(encode_path_segment(".."), "%2E%2E");
  EXPECT_EQ(encode_path_segment("."), "%2E");
  // The slashes split the path first, so each segment gets the dot rule by itself.
  EXPECT_EQ(encode_path("inst/../../etc/passwd"), "inst/%2E%2E/%2E%2E/etc/passwd");
  EXPECT_EQ(encode_query_value(".."), "..");
}

TEST(Url, EncodePathKeepsSeparatorsOnly) {
  EXPECT_EQ(encode_path("inst/1 a.jpg"), "inst/1%20a.jpg");
  EXPECT_EQ(encode_path("com.example/compaign.html"), "com.example/compaign.html");
  // Empty segments survive, so double and trailing slashes stay as they were.
  EXPECT_EQ(encode_path("a//b/"), "a//b/");
  EXPECT_EQ(encode_path("x?y/z#"), "x%3Fy/z%23");
}

TEST(Url, DecodingRoundTripsAndRejectsBrokenEscapes) {
  // The last text looks like an escape already: it becomes %2541 and must decode once to %41, not
  // on to A.
  for (std::string s : {"", "plain", "a b/c?d=e&f", "\xC3\xA4\xE2\x82\xAC", "%41"}) {
    std::string back;
    ASSERT_TRUE(decode_percent(encode_path_segment(s), back)) << s;
    EXPECT_EQ(back, s);
  }
  // The last entry is well formed but stands for a zero byte, which the decoder refuses although
  // the encoders can write it.
  for (const char* broken : {"%", "%4", "abc%", "%zz", "%G1", "%00"}) {
    // A preset value shows that a failure leaves the output alone, even after good characters such
    // as abc.
    std::string out = "untouched";
    EXPECT_FALSE(decode_percent(broken, out)) << broken;
    EXPECT_EQ(out, "untouched");
  }
}

TEST(Url, JoinPutsExactlyOneSlashBetween) {
  EXPECT_EQ(join_url("http://h/base/", "inst/1.jpg"), "http://h/base/inst/1.jpg");
  EXPECT_EQ(join_url("http://h/base", "/inst/1.jpg"), "http://h/base/inst/1.jpg");
  // Surplus slashes at the joint collapse into one, while those after the scheme stay.
  EXPECT_EQ(join_url("file:///srv/ads//", "//ads.jpg"), "file:///srv/ads/ads.jpg");
}

TEST(Url, SchemeIsLowerCasedAndValidated) {
  EXPECT_EQ(url_scheme("HTTPS://x"), "https");
  EXPECT_EQ(url_scheme("file:///tmp"), "file");
  EXPECT_EQ(url_scheme("market://details?id=a"), "market");
  // Digits, plus, dot and minus are accepted after the first character, but the scheme may not
  // start with a digit, as a case below shows.
  EXPECT_EQ(url_scheme("a+b.c-d:x"), "a+b.c-d");
  EXPECT_EQ(url_scheme("no-scheme"), "");
  EXPECT_EQ(url_scheme(":x"), "");
  EXPECT_EQ(url_scheme("1http://x"), "");
  EXPECT_EQ(url_scheme("ht tp://x"), "");
}
