/*
 * Lets tests drive the ads, channel and report code in one process: public fields script the
 * answers, and plain string lists show afterwards what was called. The ads built by the ads fake
 * write into that fake's own list, so the order between builder calls and ad calls is kept.
 * Listeners are held as raw pointers for the test to call, so whoever registered one must still be
 * alive at that moment. The report log works from the other end, copying each report the manager
 * announces.
 */
#pragma once

// A host app written in C++ for the facades' tests: it records every call the game makes by
// the host's method names, keeps the listeners its builders were given, and fires their
// callbacks as the host would.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bridges/AdsLibrary/AdsHost.h"
#include "bridges/ChannelAdapter/ChannelHost.h"
#include "bridges/DeviceIdSource.h"
#include "bridges/Reports/BrenicReportManager.h"

namespace tilerise::test {

using Calls = std::vector<std::string>;

class FakeAdsHost : public AdsLibrary::AdsHost {
  public:
    // isLoaded answers, by ad: "banner", "interstitial1", "interstitial2", "reward".
    std::map<std::string, bool> loaded;
    Calls calls;

    // Whatever names are asked for, the builder counts as found, so tests with this fake do not
    // cover a missing ads library.
    bool FindBuilder(std::string_view, std::string_view) override { return true; }
    void CallBuilder(std::string_view method) override {
        calls.push_back("AdsBuilder." + std::string(method));
    }
    std::unique_ptr<AdsLibrary::HostAd> Build(std::string_view method,
                                              HostListener& listener) override {
        // Any method other than the two named ones counts as an interstitial and is numbered in
        // build order: the first becomes interstitial1, the next interstitial2. Building a banner
        // in between does not move the counter.
        std::string name = method == "buildBanner" ? "banner"
                           : method == "buildRewardVideo"
                               ? "reward"
                               : "interstitial" + std::to_string(++interstitials_);
        calls.push_back("AdsBuilder." + std::string(method));
        listeners_[name] = &listener;
        // The caller owns the ad, but the ad keeps a reference to this host, so the host must
        // outlive it.
        return std::make_unique<Ad>(*this, name);
    }
    // The host calls a listener method of one ad.
    void Fire(const std::string& ad, const std::string& method) {
        // at() throws when no ad of that name has been built, so a misspelt name fails the test.
        listeners_.at(ad)->OnHostCall(method, 0);
    }

  private:
    class Ad : public AdsLibrary::HostAd {
      public:
        Ad(FakeAdsHost& host, std::string name) : host_(host), name_(std::move(name)) {}
        void Call(std::string_view method) override { Log(method, ""); }
        void Call(std::string_view method, std::int32_t value) override {
            Log(method, " " + std::to_string(value));
        }
        void Call(std::string_view method, bool value) override {
            Log(method, value ? " true" : " false");
        }
        bool CallForBool(std::string_view method) override {
            Log(method, "");
            // The map is read at each call, so a test can change the answer midway. An ad missing
            // from it is inserted as false, meaning not loaded.
            return host_.loaded[name_];
        }

      private:
        // Writes one entry per call: the value 3 passed to method m of the banner becomes
        // "banner.m 3".
        void Log(std::string_view method, const std::string& argument) {
            host_.calls.push_back(name_ + "." + std::string(method) + argument);
        }
        FakeAdsHost& host_;
        std::string name_;
    };

    std::map<std::string, HostListener*> listeners_;
    int interstitials_ = 0;
};

class FakeChannelHost : public ChannelAdapter::ChannelHost {
  public:
    std::string channel = "OPPO";
    bool present = true;
    Calls calls;
    // Not owned; null until an adapter call passes a listener, and replaced by each later one.
    HostListener* listener = nullptr;

    bool FindAdapter(std::string_view, std::string_view) override {
        // The lookup is recorded even when present is false, so a missing adapter still leaves
        // this entry.
        calls.emplace_back("GetAdapter");
        return present;
    }
    std::string BuilderStaticString(std::string_view) override { return channel; }
    void CallAdapter(std::string_view method) override { calls.emplace_back(method); }
    void CallAdapterWithListener(std::string_view method, HostListener& l) override {
        calls.emplace_back(method);
        listener = &l;
    }
    std::string CallAdapterForString(std::string_view method, const std::string& arg) override {
        calls.push_back(std::string(method) + " \"" + arg + "\"");
        return "ignored";
    }
};

class FixedDeviceId : public DeviceIdSource {
  public:
    std::string DeviceId() override { return "umeng-device-1"; }
};

// Every report the manager built, in order.
struct ReportLog {
    // The callback captures this, so the log has to stay where it was constructed. Reports made
    // before it exists are not in it.
    explicit ReportLog(BrenicReportManager& reports)
        : subscription(reports.OnReportQueued.Subscribe(
              [this](const PendingReport& r) { all.push_back(r); })) {}
    std::vector<std::string> Events() const {
        std::vector<std::string> events;
        for (const PendingReport& r : all) events.push_back(r.event);
        return events;
    }
    std::vector<PendingReport> all;
    // Declared after the list, so the list exists before the first callback and is destroyed after
    // the subscription.
    engine::Subscription subscription;
};

}  // namespace tilerise::test
