// The update server's version file and the checks made before a download is trusted.
#include <gtest/gtest.h>

#include <utility>

#include "model/UpdateVersionFile.h"

using namespace gemo;

TEST(UpdateVersionFileTest, FieldsParseWithOrWithoutTheClosingBar) {
    const std::string line = "x|02.00.07|a|b|3670016|https://example.org/dl/setup.deb";
    for (const std::string& text : {line, line + "|", line + "|\r\n"}) {
        const auto r = parseVersionFile(text);
        ASSERT_TRUE(r) << text;
        EXPECT_EQ(r->version(), "02.00.07");
        EXPECT_EQ(r->digest(), "b");
        EXPECT_EQ(r->size, 3670016);
        EXPECT_EQ(r->url(), "https://example.org/dl/setup.deb");
        EXPECT_EQ(megabytesText(r->size), "3.5 Megabytes");
        EXPECT_EQ(packageFileName(r->url()), "setup.deb");
        EXPECT_TRUE(isNewerVersion(versionText(2, 0, 6), r->version()));
    }
    EXPECT_FALSE(isNewerVersion("02.00.06", "02.00.06"));
    EXPECT_EQ(versionText(2, 10, 6), "02.10.06");
}

TEST(UpdateVersionFileTest, RecordsThatAreNoVersionFileAreRefused) {
    for (const char* text : {"", "   \n", "a|b|c|d|e|f|g|h", "a|b|c|d|e|f|g", "x|02.00.07|a|b|3.5MB|u",
                             "x|02.00.07|a|b"}) {
        EXPECT_FALSE(parseVersionFile(text)) << text;
    }
}

TEST(UpdateVersionFileTest, MegabytesFollowTheOneDecimalPattern) {
    const std::pair<int64_t, const char*> cases[] = {
        {3 * 1048576, "3. Megabytes"},
        {524288, ".5 Megabytes"},
        {12 * 1048576 + 104858, "12.1 Megabytes"},
        {52429, ".1 Megabytes"},  // 0.05 MB rounds up to one tenth
        // Below that the pattern would show no digit at all.
        {52428, "less than .1 Megabytes"},
        {1, "less than .1 Megabytes"},
        {0, "0 Megabytes"},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(megabytesText(bytes), text) << bytes;
}

TEST(UpdateVersionFileTest, OnlySafeAddressesAndNamesAreUsed) {
    EXPECT_TRUE(isAllowedUpdateUrl("https://example.org/x.deb"));
    EXPECT_TRUE(isAllowedUpdateUrl("HTTPS://example.org/x.deb"));
    EXPECT_TRUE(isAllowedUpdateUrl("http://127.0.0.1:8080/x.deb"));
    EXPECT_FALSE(isAllowedUpdateUrl("http://example.org/x.deb"));
    EXPECT_FALSE(isAllowedUpdateUrl("http://127.0.0.1.evil.org/x.deb"));
    for (const char* url : {"http://localhost:8080@evil.org/x.deb", "http://127.0.0.1:@evil.org/x.deb",
                            "http://localhost:80:81/x.deb"})
        EXPECT_FALSE(isAllowedUpdateUrl(url)) << url;
    EXPECT_TRUE(isAllowedUpdateUrl("http://localhost:80?u=a@b/x.deb"));
    EXPECT_FALSE(isAllowedUpdateUrl("file:///etc/passwd"));
    EXPECT_FALSE(isAllowedUpdateUrl("https://"));
    EXPECT_EQ(packageFileName("https://h/a/b.deb?sig=1"), "b.deb");
    EXPECT_EQ(packageFileName("https://h/a/.."), "");
    EXPECT_EQ(packageFileName("https://h/a/"), "");
    EXPECT_TRUE(isSha256Hex(std::string(64, 'a')));
    EXPECT_FALSE(isSha256Hex(std::string(63, 'a')));
    EXPECT_FALSE(isSha256Hex(std::string(64, 'g')));
}
