// The host bridge on a real JVM started in-process, against Java stand-ins of the host's
// classes: every call the game makes, every callback the host makes, and a host without them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <sstream>

#include "bridges/AdsLibrary/AdsBuilder.h"
#include "bridges/AdsLibrary/Banner.h"
#include "bridges/AdsLibrary/Interstitial.h"
#include "bridges/AdsLibrary/RewardVideo.h"
#include "bridges/AdsModify.h"
#include "bridges/Application/GameManager.h"
#include "bridges/ChannelAdapter/ChannelCall.h"
#include "engine/Log.h"
#include "platform/jni/JniAdsHost.h"
#include "platform/jni/JniBridge.h"
#include "platform/jni/JniChannelHost.h"
#include "platform/jni/JniDeviceId.h"
#include "platform/net/OpenSslDigest.h"

// The JVM keeps memory for its whole life and uses SIGSEGV for its own checks.
extern "C" const char* __asan_default_options();
// AddressSanitizer looks this function up by name when it starts, before main, hence the C
// linkage. Leak detection is off, and SIGSEGV is left to the JVM's own handler. In a build without
// the sanitizer nothing calls it.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0:handle_segv=0:allow_user_segv_handler=1";
}

namespace {

using namespace tilerise;
using namespace tilerise::platform;
using AdsLibrary::AdsBuilder;
using AdsLibrary::AdsCallbackListener;
using AdsLibrary::RewardAdsCallbackListener;
using ChannelAdapter::AdapterCallbackListener;
using ChannelAdapter::ChannelCall;
using ChannelAdapter::RegisterIdCardState;

// One JVM per process, as on a phone: JNI allows no second one.
JavaVM* TestVm() {
    // The static runs the lambda once, on first use, and keeps its result for the whole process. A
    // failed start is kept as null too, so later tests fail in SetUp and do not try again.
    static JavaVM* vm = [] {
        // The option takes a char pointer that is not const, so the path is a local string, which
        // must live until JNI_CreateJavaVM returns. The macro has to be a string literal for the
        // two parts to join.
        std::string classPath = "-Djava.class.path=" TILERISE_JNI_CLASSPATH;
        JavaVMOption options[2];
        options[0].optionString = classPath.data();
        options[1].optionString = const_cast<char*>("-Xcheck:jni");
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 2;
        args.options = options;
        // An option the JVM does not know makes the start fail, so the JNI checks cannot be
        // dropped silently.
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* created = nullptr;
        JNIEnv* env = nullptr;
        // The cast gives both return statements the same type, which the lambda needs to deduce
        // its result.
        if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK)
            return static_cast<JavaVM*>(nullptr);
        return created;
    }();
    return vm;
}

JniSettings HostSettings() {
    // The first value is a package prefix to which the bridge adds class names such as AdsBuilder;
    // the other two are complete class names.
    return {"standin.host", "standin.host.Player", "standin.analytics.UMConfigure"};
}

// The JVM's JNI checks (-Xcheck:jni) write their warnings to standard output: each test
// catches them and fails on any, so a call that skips an exception check does not pass.
class JvmWarnings {
  public:
    // The JVM writes to the file descriptor and not through this program's stdout stream, so the
    // descriptor itself is redirected. Flushing first keeps text that was already buffered out of
    // the capture, and the duplicate keeps the real output for Stop().
    JvmWarnings() {
        std::fflush(stdout);
        saved_ = dup(STDOUT_FILENO);
        file_ = std::tmpfile();
        dup2(fileno(file_), STDOUT_FILENO);
    }
    // Restores standard output, echoes what was written and returns it.
    std::string Stop() {
        // Text still in the buffer belongs to the capture, so it is flushed before the descriptor
        // is switched back.
        std::fflush(stdout);
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
        std::string text;
        // The redirected descriptor and the file share one position, which stands at the end after
        // the writes, so reading has to start over from the beginning.
        std::rewind(file_);
        char buffer[4096];
        // Reads until a read returns nothing: 5000 bytes arrive as 4096, then 904, then 0.
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file_)) > 0;)
            text.append(buffer, n);
        std::fclose(file_);
        std::fwrite(text.data(), 1, text.size(), stdout);
        return text;
    }

  private:
    int saved_ = -1;
    std::FILE* file_ = nullptr;
};

// All tests share the one JVM, while the log capture and the capture of JVM warnings are made anew
// for each. The warnings sit behind a pointer so that redirection starts in SetUp, once the JVM is
// known to run, and not at construction.
struct HostBridge : ::testing::Test {
    JavaVM* vm = TestVm();
    JNIEnv* env = nullptr;
    engine::LogCapture log;
    std::unique_ptr<JvmWarnings> warnings;

    void SetUp() override {
        ASSERT_NE(vm, nullptr) << "the JVM did not start";
        // A JNIEnv belongs to one thread, so this one serves only calls made on the test's own
        // thread.
        env = AttachedEnv(vm);
        // Capturing starts before the first call into Java, so the helpers' own JNI calls are
        // checked as well.
        warnings = std::make_unique<JvmWarnings>();
        // Java statics live as long as the JVM and so outlast a single test; without a reset, one
        // test could see what another left behind.
        StaticCall("reset", "()V");
    }
    void TearDown() override {
        // There is no capture to stop when SetUp gave up before making one.
        if (!warnings) return;
        const std::string jvm = warnings->Stop();
        EXPECT_EQ(jvm.find("WARNING"), std::string::npos) << "the JVM's JNI checks complained";
    }

    // Calls a static method of the stand-ins' HostLog; a Java exception fails the test.
    template <typename... Args>
    void StaticCall(const char* method, const char* signature, Args... args) {
        LocalFrame frame(env);
        jclass cls = env->FindClass("standin/host/HostLog");
        ASSERT_NE(cls, nullptr);
        jmethodID id = env->GetStaticMethodID(cls, method, signature);
        ASSERT_NE(id, nullptr) << method;
        env->CallStaticVoidMethod(cls, id, args...);
        // While an exception is pending most JNI calls are not allowed, so it is printed and
        // cleared before the test fails.
        if (env->ExceptionCheck()) {
            env->ExceptionDescribe();
            env->ExceptionClear();
            FAIL() << "HostLog." << method << " threw";
        }
    }
    // The string is a local reference and belongs to whichever frame is open in the caller.
    jstring Str(const char* text) { return env->NewStringUTF(text); }
    // Each helper frees the strings it made: a test body has no local frame of its own.
    void Fire(const char* listener, const char* method) {
        // The strings are made before StaticCall opens its own frame, so without this frame they
        // would pile up until the thread detached.
        LocalFrame frame(env);
        StaticCall("fire", "(Ljava/lang/String;Ljava/lang/String;)V", Str(listener), Str(method));
    }
    void FireBool(const char* listener, const char* method, bool value) {
        LocalFrame frame(env);
        // The "Z" in the signature stands for a Java boolean, hence the cast to jboolean.
        StaticCall("fireBool", "(Ljava/lang/String;Ljava/lang/String;Z)V", Str(listener),
                   Str(method), static_cast<jboolean>(value));
    }
    void FireInt(const char* listener, const char* method, int value) {
        LocalFrame frame(env);
        StaticCall("fireInt", "(Ljava/lang/String;Ljava/lang/String;I)V", Str(listener),
                   Str(method), static_cast<jint>(value));
    }
    // Takes the same two names as Fire(), but the callback reaches the bridge from another Java
    // thread, which has its own JNIEnv.
    void FireOnThread(const char* listener, const char* method) {
        LocalFrame frame(env);
        StaticCall("fireOnThread", "(Ljava/lang/String;Ljava/lang/String;)V", Str(listener),
                   Str(method));
    }
    // The class name uses slashes, as FindClass requires, and the field has to be a static
    // boolean.
    void SetStatic(const char* cls, const char* field, bool value) {
        LocalFrame frame(env);
        jclass c = env->FindClass(cls);
        ASSERT_NE(c, nullptr);
        jfieldID id = env->GetStaticFieldID(c, field, "Z");
        ASSERT_NE(id, nullptr);
        env->SetStaticBooleanField(c, id, value);
    }
    void ThrowOn(const char* method) {
        LocalFrame frame(env);
        jclass c = env->FindClass("standin/host/HostLog");
        ASSERT_NE(c, nullptr);
        jfieldID id = env->GetStaticFieldID(c, "throwOn", "Ljava/lang/String;");
        ASSERT_NE(id, nullptr);
        env->SetStaticObjectField(c, id, Str(method));
    }

    // Returns the host calls recorded since the last take, one per line and in order; a second
    // take sees only what came after the first.
    std::vector<std::string> TakeHostLog() {
        LocalFrame frame(env);
        jclass cls = env->FindClass("standin/host/HostLog");
        jmethodID take = env->GetStaticMethodID(cls, "take", "()Ljava/lang/String;");
        auto text = static_cast<jstring>(env->CallStaticObjectMethod(cls, take));
        // This function returns a value, so a fatal assertion cannot be used here. It records the
        // failure and returns no lines, after clearing the exception so that later JNI calls stay
        // valid.
        if (env->ExceptionCheck() || !text) {
            env->ExceptionClear();
            ADD_FAILURE() << "HostLog.take threw";
            return {};
        }
        const char* chars = env->GetStringUTFChars(text, nullptr);
        // The lines are copied into C++ strings before the characters are given back to the JVM.
        std::vector<std::string> lines;
        std::istringstream in(chars);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        env->ReleaseStringUTFChars(text, chars);
        return lines;
    }
    int ErrorsContaining(const std::string& fragment) const {
        int n = 0;
        // Each comparison adds 0 or 1, so the result is a count, which lets a test demand that an
        // error was logged exactly once.
        for (const engine::LogLine& line : log.Lines())
            n += line.level == engine::LogLevel::Error &&
                 line.text.find(fragment) != std::string::npos;
        return n;
    }
};

using Lines = std::vector<std::string>;

TEST_F(HostBridge, EveryAdsCallReachesTheHostByItsName) {
    JniBridge bridge(vm, HostSettings());
    JniAdsHost host(bridge);
    AdsBuilder builder(&host);
    AdsCallbackListener bannerListener, imageListener, videoListener;
    RewardAdsCallbackListener rewardListener;

    builder.InitAds();
    AdsLibrary::Banner banner(builder, bannerListener);
    banner.Create(AdsLibrary::BannerPosition::Bottom);
    banner.LoadAd();
    banner.Show();
    banner.Hide();
    AdsLibrary::Interstitial image(builder, imageListener);
    image.Create(false);
    AdsLibrary::Interstitial video(builder, videoListener);
    video.Create(true);
    image.LoadAd();
    EXPECT_FALSE(image.IsLoaded());
    // The flag is static and so shared by both interstitials. The answer changes from false to
    // true without another load, which shows that it comes from the host on each call.
    SetStatic("standin/host/InterstitialAd", "loaded", true);
    EXPECT_TRUE(video.IsLoaded());
    video.Show();
    AdsLibrary::RewardVideo reward(builder, rewardListener);
    reward.Create();
    reward.LoadAd();
    EXPECT_FALSE(reward.IsLoaded());
    SetStatic("standin/host/RewardVideoAd", "loaded", true);
    EXPECT_TRUE(reward.IsLoaded());
    reward.Show();
    builder.ExitAds();

    // The whole log is compared, so a missing, repeated or reordered call fails, as does a wrong
    // argument: Bottom has to arrive as 1.
    EXPECT_EQ(TakeHostLog(),
              (Lines{
                  "AdsBuilder.initAds",
                  "AdsBuilder.buildBanner currentActivity IAdsAdapterListener",
                  "Banner.create 1",
                  "Banner.loadAd",
                  "Banner.show",
                  "Banner.hide",
                  "AdsBuilder.buildInterstitial currentActivity IAdsAdapterListener",
                  "Interstitial1.create false",
                  "AdsBuilder.buildInterstitial currentActivity IAdsAdapterListener",
                  "Interstitial2.create true",
                  "Interstitial1.loadAd",
                  "Interstitial1.isLoaded",
                  "Interstitial2.isLoaded",
                  "Interstitial2.show",
                  "AdsBuilder.buildRewardVideo currentActivity IRewardAdsAdapterListener",
                  "RewardVideo.create",
                  "RewardVideo.loadAd",
                  "RewardVideo.isLoaded",
                  "RewardVideo.isLoaded",
                  "RewardVideo.show",
                  "AdsBuilder.exitAds",
              }));
    // A successful run logs nothing at all. The message reads the first line only when the check
    // fails, so an empty list is fine.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

TEST_F(HostBridge, AdCallbacksRunOnTheGameThreadAtTheNextDispatch) {
    JniBridge bridge(vm, HostSettings());
    JniAdsHost host(bridge);
    AdsBuilder builder(&host);
    std::vector<std::string> ran;
    // Makes a handler that records its name. The list is captured by reference and the name by
    // value, because the handler runs long after this call has returned.
    auto note = [&](const char* what) { return [&ran, what] { ran.emplace_back(what); }; };
    AdsCallbackListener bannerListener;
    bannerListener.OnLoad = note("banner load");
    bannerListener.OnLoadFailed = note("banner fail");
    bannerListener.OnClicked = note("banner click");
    bannerListener.OnClosed = note("banner close");
    RewardAdsCallbackListener rewardListener;
    rewardListener.OnClosed = note("reward close");
    // Two rewards are queued before anything runs. The first runs this handler, which replaces
    // itself, so the second records "second reward". This holds only if the handler is looked up
    // at dispatch and not when the host calls.
    rewardListener.OnReward = [&] {
        ran.emplace_back("reward");
        // The latest handlers win: a handler may replace itself while it runs.
        rewardListener.OnReward = note("second reward");
    };
    rewardListener.OnSkipped = note("skip");
    AdsLibrary::Banner banner(builder, bannerListener);
    AdsLibrary::RewardVideo reward(builder, rewardListener);

    for (const char* method : {"onLoad", "onLoadFailed", "onClicked", "onClosed"})
        Fire("banner", method);
    FireOnThread("reward", "onStart");  // no handler is set for the start: nothing runs
    FireOnThread("reward", "onReward");
    Fire("reward", "onReward");
    Fire("reward", "onSkipped");
    Fire("reward", "onClosed");
    EXPECT_TRUE(ran.empty());  // nothing runs inside the host's call
    // The queue holds four banner events, two from the other thread and three more for the reward.
    // The start is counted although it has no handler, so 9 are queued but only 8 names are
    // recorded.
    EXPECT_EQ(bridge.PendingCallbacks(), 9u);

    bridge.DispatchPending();
    // Callbacks run in the order in which the host made them, including those that came from
    // another thread.
    EXPECT_EQ(ran, (Lines{"banner load", "banner fail", "banner click", "banner close", "reward",
                          "second reward", "skip", "reward close"}));
    EXPECT_EQ(bridge.PendingCallbacks(), 0u);
}

TEST_F(HostBridge, ChannelCallsAndEveryChannelCallback) {
    JniBridge bridge(vm, HostSettings());
    JniChannelHost host(bridge);
    ChannelCall channel(&host);
    AdapterCallbackListener listener;
    std::vector<std::string> ran;
    listener.OnLogin = [&](bool ok) { ran.push_back(ok ? "login true" : "login false"); };
    listener.OnExit = [&] { ran.emplace_back("exit"); };
    listener.OnRegisterIdCardInfo = [&](RegisterIdCardState s) {
        // The state is recorded as a number to show that the host's integer reaches the handler
        // unchanged, 7 included.
        ran.push_back("state " + std::to_string(static_cast<int>(s)));
    };

    EXPECT_EQ(channel.Channel(), "OPPO");
    channel.Init(listener);
    channel.Login();
    channel.CreateRole();
    channel.RoleLogin();
    channel.AskQuit();
    // The Chinese text has to survive the conversion between C++ and Java strings in both
    // directions.
    EXPECT_EQ(channel.OtherCall("渠道 call"), "answer to 渠道 call");
    // GetAdapter appears once although seven calls were made, so the adapter is fetched on first
    // use and then kept.
    EXPECT_EQ(TakeHostLog(),
              (Lines{"AdapterBuilder.GetAdapter", "Adapter.init IChannelActionCallback",
                     "Adapter.login", "Adapter.createRole", "Adapter.roleLogin", "Adapter.askQuit",
                     "Adapter.otherCall 渠道 call"}));

    // Both values are sent, so a handler that received a fixed result would be noticed.
    FireBool("channel", "onLogin", true);
    FireBool("channel", "onLogin", false);
    for (int state : {0, 1, 2, 3, 7}) FireInt("channel", "onRegisterIdCardInfo", state);
    Fire("channel", "onExit");
    bridge.DispatchPending();
    EXPECT_EQ(ran, (Lines{"login true", "login false", "state 0", "state 1", "state 2", "state 3",
                          "state 7", "exit"}));
}

TEST_F(HostBridge, TheDeviceIdIsTheFirstOfTheAnalyticsInfo) {
    JniBridge bridge(vm, HostSettings());
    JniDeviceId deviceId(bridge);
    // The Chinese characters at the end check that the identifier is converted as text and not cut
    // at the first character outside ASCII.
    EXPECT_EQ(deviceId.DeviceId(), "device-7f3a-设备");
}

TEST_F(HostBridge, TheApplicationObjectStartsOverTheBridge) {
    JniBridge bridge(vm, HostSettings());
    JniAdsHost adsHost(bridge);
    JniChannelHost channelHost(bridge);
    JniDeviceId deviceId(bridge);
    AdsBuilder adsBuilder(&adsHost);
    ChannelCall channel(&channelHost);
    OpenSslDigest digest;
    BrenicReportManager reports(digest, nullptr, "");
    std::vector<std::string> bodies;
    // The subscription has to be in place before Start(), which queues the reports, and the object
    // is kept in a local so that it is still there when they arrive.
    const engine::Subscription watch =
        reports.OnReportQueued.Subscribe([&](const PendingReport& r) { bodies.push_back(r.body); });
    AdsModify ads(adsBuilder, reports);
    engine::Input input;
    GameManager::Settings settings;
    settings.brenicAlias = "tilerise";
    settings.brenicKey = "key";
    GameManager manager({reports, channel, adsBuilder, deviceId, input}, settings);
    manager.Start();

    // The reports carry the analytics identifier and the channel's name, both from the host.
    ASSERT_EQ(bodies.size(), 3u);
    for (const std::string& body : bodies) {
        // The three fields are searched as one piece, so their order and adjacency in the body are
        // checked along with their values.
        EXPECT_NE(body.find(R"("unique_id":"device-7f3a-设备","channel_id":"OPPO",)"
                            R"("device_id":"device-7f3a-设备")"),
                  std::string::npos)
            << body;
    }
    const Lines log = TakeHostLog();
    // Only the first four calls are compared in order. The minimum keeps the range valid when
    // fewer were logged, and the comparison then fails with the short list shown.
    const Lines start(log.begin(), log.begin() + std::min<std::size_t>(log.size(), 4));
    EXPECT_EQ(start, (Lines{"AdapterBuilder.GetAdapter", "Adapter.init IChannelActionCallback",
                            "Adapter.login", "AdsBuilder.initAds"}));
    // Counts the lines that begin with the prefix, since a search from position 0 matches only at
    // the start. The four ad objects are built during Start(), and their order is left open here.
    EXPECT_EQ(std::count_if(
                  log.begin(), log.end(),
                  [](const std::string& line) { return line.rfind("AdsBuilder.build", 0) == 0; }),
              4);

    // The login result has no effect until it is dispatched; only then does the game create the
    // role and log it in.
    FireBool("channel", "onLogin", true);
    bridge.DispatchPending();
    EXPECT_EQ(TakeHostLog(), (Lines{"Adapter.createRole", "Adapter.roleLogin"}));
    Fire("channel", "onExit");
    bridge.DispatchPending();
    // The earlier takes emptied the log, so this list shows that leaving makes this one host call
    // and nothing else.
    EXPECT_EQ(TakeHostLog(), (Lines{"AdsBuilder.exitAds"}));
    EXPECT_TRUE(manager.QuitRequested());
}

TEST_F(HostBridge, HostClassesCanComeThroughTheHostsClassLoader) {
    // The frame is declared before the bridge and so is released after it, which keeps the loader
    // reference valid for the bridge's whole life.
    LocalFrame frame(env);
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    ASSERT_NE(loaderClass, nullptr);
    jobject loader = env->CallStaticObjectMethod(
        loaderClass,
        env->GetStaticMethodID(loaderClass, "getSystemClassLoader", "()Ljava/lang/ClassLoader;"));
    ASSERT_FALSE(env->ExceptionCheck());
    // Given a loader, the bridge can find the host's classes on threads where FindClass would see
    // only the system's. The same answers as without a loader show that both ways lead to the same
    // classes.
    JniBridge bridge(vm, HostSettings(), loader);
    JniChannelHost host(bridge);
    ChannelCall channel(&host);
    EXPECT_EQ(channel.Channel(), "OPPO");
    EXPECT_EQ(JniDeviceId(bridge).DeviceId(), "device-7f3a-设备");
}

TEST_F(HostBridge, AHostExceptionIsLoggedAndTheNextCallGoesThrough) {
    JniBridge bridge(vm, HostSettings());
    JniAdsHost host(bridge);
    AdsBuilder builder(&host);
    AdsCallbackListener listener;
    AdsLibrary::Banner banner(builder, listener);
    // The banner is built first, so the exception hits an ordinary call on a working object and
    // not its construction.
    ThrowOn("show");
    banner.Show();
    EXPECT_EQ(ErrorsContaining("stand-in refuses show"), 1);
    ThrowOn("");
    banner.Show();
    banner.Hide();
    EXPECT_EQ(TakeHostLog(), (Lines{"AdsBuilder.buildBanner currentActivity IAdsAdapterListener",
                                    "Banner.show", "Banner.show", "Banner.hide"}));
    // An exception left pending would break the next JNI call, wherever in the program it was
    // made.
    EXPECT_FALSE(env->ExceptionCheck());
}

TEST_F(HostBridge, AReleasedListenerIsNoLongerCalled) {
    JniBridge bridge(vm, HostSettings());
    JniAdsHost host(bridge);
    AdsBuilder builder(&host);
    int loads = 0;
    // Held by pointer so that it can be destroyed while the banner and the Java proxy still exist.
    auto listener = std::make_unique<AdsCallbackListener>();
    listener->OnLoad = [&] { ++loads; };
    AdsLibrary::Banner banner(builder, *listener);
    Fire("banner", "onLoad");  // queued before the release
    listener.reset();
    Fire("banner", "onLoad");  // the host still holds the proxy
    // Covers both orders: one event was queued while the listener was alive and one came after its
    // release. The listener is therefore checked again when the queue runs, and neither event may
    // touch it.
    bridge.DispatchPending();
    EXPECT_EQ(loads, 0);
}

TEST_F(HostBridge, WithoutTheHostClassesEachIsLoggedOnceAndEveryCallDoesNothing) {
    // No classes exist under these names, which is what a host without the ads, channel and
    // analytics libraries looks like to the bridge.
    JniBridge bridge(vm, {"standin.nohost", "standin.nohost.Player", "standin.nohost.Analytics"});
    JniAdsHost adsHost(bridge);
    JniChannelHost channelHost(bridge);
    JniDeviceId deviceId(bridge);
    AdsBuilder builder(&adsHost);
    ChannelCall channel(&channelHost);
    AdsCallbackListener listener;
    AdapterCallbackListener channelListener;

    // The second round repeats each lookup that has already failed. Without it, the counts of
    // exactly one below could not tell a single report from one per call.
    for (int i = 0; i < 2; ++i) {
        builder.InitAds();
        AdsLibrary::Banner banner(builder, listener);
        EXPECT_FALSE(banner.HasHostObject());
        banner.Show();
        AdsLibrary::Interstitial interstitial(builder, listener);
        EXPECT_FALSE(interstitial.IsLoaded());
        builder.ExitAds();
        EXPECT_EQ(channel.Channel(), "");
        channel.Init(channelListener);
        channel.Login();
        channel.AskQuit();
        EXPECT_EQ(channel.OtherCall("x"), "");
        EXPECT_EQ(deviceId.DeviceId(), "");
    }
    // The class name is the package prefix, a dot and the class, so "standin.nohost" gives
    // standin.nohost.AdsBuilder. The analytics class is looked up by its full name.
    EXPECT_EQ(ErrorsContaining("The host class standin.nohost.AdsBuilder is missing"), 1);
    EXPECT_EQ(ErrorsContaining("The host class standin.nohost.AdapterBuilder is missing"), 1);
    EXPECT_EQ(ErrorsContaining("The host class standin.nohost.Analytics is missing"), 1);
    EXPECT_TRUE(TakeHostLog().empty());
    // A failed class lookup raises a Java exception, which has to be cleared each time for the
    // program to go on calling Java.
    EXPECT_FALSE(env->ExceptionCheck());
}

}  // namespace
