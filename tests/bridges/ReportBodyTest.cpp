// The report body, its signature and the report manager's rules, without a network.
#include <gtest/gtest.h>

#include "ReportChecks.h"
#include "bridges/ChannelAdapter/Encryption.h"
#include "bridges/Reports/BrenicReportManager.h"
#include "engine/Log.h"
#include "platform/net/OpenSslDigest.h"
#include "platform/net/ReportClient.h"

namespace {

using namespace tilerise;

// Handed to the managers below as their clock, so the timestamp in the body and the seconds in the
// authorization can be compared with fixed text.
constexpr std::int64_t kNow = 1700000000;

const EventProperties kBannerShow = {
    {"ad_id", "banner"}, {"ad_type", "1"}, {"ad_platform", ""}, {"action_type", "show"}};

// Members are built in declaration order: the digest comes first because the manager's constructor
// takes it, and the log capture comes last, so it covers everything a test does but not the
// manager's own construction.
struct ReportBody : ::testing::Test {
    platform::OpenSslDigest digest;
    BrenicReportManager reports{digest, nullptr, "", [] { return kNow; }};
    engine::LogCapture log;
};

TEST_F(ReportBody, BannerShowKeepsEveryMemberInOrder) {
    // The channel comes before the user id in this call but after it in the body. The alias and
    // the key have no member in the body at all.
    reports.Init("alias", "secret-key", "OPPO", "uid-1", "dev-1", "WIFI", "1.2.3");
    const PendingReport report = reports.StartReport(EventData::SYS_AD, kBannerShow);
    EXPECT_EQ(
        report.body,
        R"({"unique_id":"uid-1","channel_id":"OPPO","device_id":"dev-1","network_type":"WIFI",)"
        R"("app_ver":"1.2.3","events":[{"event":"sys.ad","timestamp":1700000000,)"
        R"("properties":{"ad_id":"banner","ad_type":"1","ad_platform":"","action_type":"show"}}]})");
    EXPECT_EQ(report.event, "sys.ad");
    // Building and signing don't depend on queueing: the body is complete although the report went
    // nowhere.
    EXPECT_FALSE(report.queued);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "上传数据：" + report.body));
}

TEST_F(ReportBody, BeforeInitTheIdentityIsNullAndAnEventWithoutPropertiesHasAnEmptyObject) {
    const PendingReport report = reports.StartReport(EventData::SYS_REGISTER);
    EXPECT_EQ(report.body,
              R"({"unique_id":null,"channel_id":null,"device_id":null,"network_type":null,)"
              R"("app_ver":null,"events":[{"event":"sys.register","timestamp":1700000000,)"
              R"("properties":{}}]})");
    // The alias and the key enter the signature as empty strings.
    const DecodedAuthorization auth = Decode(report.authorization);
    ASSERT_TRUE(auth.wellFormed);
    // The prefix is the alias, an underscore, the seconds and another underscore. The separators
    // stay when the alias is empty, hence the leading one here.
    EXPECT_EQ(auth.prefix, "_1700000000_");
    EXPECT_EQ(auth.signature, IndependentMd5Hex(auth.prefix + report.body + "_"));
}

TEST_F(ReportBody, PropertyValuesAreWrittenAsJsonValues) {
    reports.Init("a", "k", "c", "u", "d", "", "v");
    // The float 12.3f widened to double would print as 12.300000190734863, so this fails if the
    // value loses its float type on the way. The broken string is split after \xff because b is a
    // hex digit and would be read as part of the escape.
    const PendingReport report =
        reports.StartReport(EventData::SYS_AD, {{"ad_id", "插屏"},
                                                {"status", 0},
                                                {"online_time", 12.3f},
                                                {"quote", "say \"EventName\"\n"},
                                                {"bad_bytes", std::string("a\xff"
                                                                          "b")},
                                                {"ad_id", "激励视频"}});
    // Non-ASCII as itself, a float in its shortest form, escapes, a broken byte replaced, and
    // a repeated name replacing the value in its first place. Text inside values is kept.
    EXPECT_NE(report.body.find(R"("properties":{"ad_id":"激励视频","status":0,"online_time":12.3,)"
                               R"("quote":"say \"EventName\"\n","bad_bytes":"a)"
                               "\xef\xbf\xbd"
                               R"(b"})"),
              std::string::npos)
        << report.body;
}

TEST_F(ReportBody, AuthorizationIsTheAliasTheSecondsAndTheDigestOfBodyAndKey) {
    reports.Init("tilerise-app", "secret-key", "VIVO", "u", "d", "WIFI", "2.0");
    const PendingReport report = reports.StartReport(EventData::SYS_AD, kBannerShow);
    const DecodedAuthorization auth = Decode(report.authorization);
    ASSERT_TRUE(auth.wellFormed) << DecodeBase64(report.authorization);
    EXPECT_EQ(auth.alias, "tilerise-app");
    EXPECT_EQ(auth.timestamp, kNow);
    // The signed text is rebuilt from the prefix as received, the exact body and an underscore
    // with the key, so changing even one byte of the body after signing would show.
    EXPECT_EQ(auth.signature, IndependentMd5Hex(auth.prefix + report.body + "_secret-key"));
    // The key itself goes nowhere: not into the body, the header or the log.
    EXPECT_EQ(report.body.find("secret-key"), std::string::npos);
    // Decoded first, because Base64 would hide the key from a plain text search.
    EXPECT_EQ(DecodeBase64(report.authorization).find("secret-key"), std::string::npos);
    for (const engine::LogLine& line : log.Lines())
        EXPECT_EQ(line.text.find("secret-key"), std::string::npos) << line.text;
}

TEST_F(ReportBody, EveryReportIsAnnouncedAndAnEmptyBodyIsRefused) {
    std::vector<PendingReport> seen;
    // Three calls follow and two announcements are expected. The count is read without any wait,
    // so subscribers must be called before the report call returns.
    auto sub = reports.OnReportQueued.Subscribe([&](const PendingReport& r) { seen.push_back(r); });
    reports.StartReport(EventData::SYS_STARTUP);
    // Init is not called in this test: the alias and key passed here are the ones used for
    // signing.
    const PendingReport signedBody = reports.ReportEvent("a", "k", R"({"x":1})");
    const PendingReport empty = reports.ReportEvent("a", "k", "");
    EXPECT_TRUE(empty.authorization.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "json is null!"));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].event, "sys.startup");
    EXPECT_EQ(seen[1].body, R"({"x":1})");
    EXPECT_EQ(Decode(signedBody.authorization).signature,
              IndependentMd5Hex(Decode(signedBody.authorization).prefix + R"({"x":1}_k)"));
}

TEST_F(ReportBody, ASecondManagerStaysInert) {
    // Built while the fixture's manager is alive. The first keeps Instance, and the second returns
    // reports with an empty body instead of failing.
    BrenicReportManager second(digest, nullptr, "", [] { return kNow; });
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "There should only be one object of this type!"));
    EXPECT_EQ(BrenicReportManager::Instance, &reports);
    EXPECT_TRUE(second.StartReport(EventData::SYS_STARTUP).body.empty());
}

// No fixture here: a ReportBody manager alive at the same time would hold Instance and leave the
// client's own manager inert.
TEST(ReportClient, WithoutAnEndpointReportsAreBuiltAndSentNowhere) {
    platform::ReportClient client(ReportSettings{});
    // Without an endpoint the queue is a null pointer, so callers must check it before use.
    EXPECT_EQ(client.Queue(), nullptr);
    const PendingReport report = client.Manager().StartReport(EventData::SYS_STARTUP);
    EXPECT_FALSE(report.body.empty());
    EXPECT_FALSE(report.authorization.empty());
    EXPECT_FALSE(report.queued);
}

TEST(Encryption, Md5OfTheUtf8BytesAsLowerCaseHex) {
    platform::OpenSslDigest digest;
    const ChannelAdapter::Encryption encryption(digest);
    const std::pair<std::string, std::string> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {std::string(80, '1'), IndependentMd5Hex(std::string(80, '1'))},
        {"插屏", IndependentMd5Hex("插屏")},
    };
    for (const auto& [text, hex] : cases) EXPECT_EQ(encryption.GetMD5String(text), hex) << text;
    // Lengths on both sides of where the padding takes a block of its own.
    for (std::size_t size : {55, 56, 57, 63, 64, 65, 119, 120, 128, 1000}) {
        std::string text(size, '\0');
        // The pattern repeats only after 256 bytes and passes 127 from the fifth byte (4 * 37 + 11
        // = 159). At index 145 it gives a zero byte, so the longest text also fails if hashing
        // stops at a terminator.
        for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>(i * 37 + 11);
        EXPECT_EQ(encryption.GetMD5String(text), IndependentMd5Hex(text)) << size;
    }
    // Bytes below 0x10 need their leading zero: without it the result would be 0fa0ff, two digits
    // short.
    const std::uint8_t bytes[] = {0x00, 0x0f, 0xa0, 0xff};
    EXPECT_EQ(ChannelAdapter::Encryption::GetByteToString(bytes), "000fa0ff");
}

TEST(Encryption, Base64IsStandardWithPadding) {
    platform::OpenSslDigest digest;
    // The last input needs its explicit length, or the string would end before the zero byte and
    // encode as +/8= instead. Its bits also reach + and /, the two characters in which the
    // URL-safe alphabet differs.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},        {"f", "Zg=="},          {"fo", "Zm8="},
        {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {std::string("\xfb\xff\x00", 3), "+/8A"}};
    for (const auto& [text, encoded] : cases) EXPECT_EQ(digest.Base64(text), encoded) << text;
}

}  // namespace
