#pragma once

#include <chrono>

namespace engine {

// Where the game reads the date and the time of day. Game code never asks the operating
// system: the app hands it the device's clock, tests and tools a manual one, so a run with a
// given date replays exactly.
class WallClock {
  public:
    using Duration = std::chrono::system_clock::duration;
    using UtcTime = std::chrono::sys_time<Duration>;
    using LocalTime = std::chrono::local_time<Duration>;

    virtual ~WallClock() = default;

    virtual UtcTime UtcNow() const = 0;
    // Local time minus UTC at that moment (+8 h in UTC+8).
    virtual std::chrono::seconds UtcOffsetAt(UtcTime moment) const = 0;
    // The moment a local date and time stands for; across a daylight-saving change the
    // offset of that moment applies, not now's.
    virtual UtcTime ToUtc(LocalTime local) const = 0;

    std::chrono::seconds UtcOffset() const { return UtcOffsetAt(UtcNow()); }
    LocalTime LocalNow() const {
        const UtcTime now = UtcNow();
        return LocalTime(now.time_since_epoch() + UtcOffsetAt(now));
    }
};

// The device's clock and time zone.
class SystemWallClock final : public WallClock {
  public:
    UtcTime UtcNow() const override;
    std::chrono::seconds UtcOffsetAt(UtcTime moment) const override;
    UtcTime ToUtc(LocalTime local) const override;
};

// A clock that moves only when told to, in a zone of fixed offset. Tests and tools set it,
// advance it and set it back.
class ManualWallClock final : public WallClock {
  public:
    // 1 January 2026, 12:00 in UTC: where runs without a date of their own begin.
    static LocalTime DefaultStart();

    ManualWallClock() : ManualWallClock(DefaultStart(), std::chrono::seconds(0)) {}
    ManualWallClock(LocalTime local, std::chrono::seconds utcOffset)
        : utc_(UtcTime((local - utcOffset).time_since_epoch())), offset_(utcOffset) {}

    UtcTime UtcNow() const override { return utc_; }
    std::chrono::seconds UtcOffsetAt(UtcTime) const override { return offset_; }
    UtcTime ToUtc(LocalTime local) const override {
        return UtcTime(local.time_since_epoch() - offset_);
    }

    void SetUtc(UtcTime utc) { utc_ = utc; }
    // Keeps the zone.
    void SetLocal(LocalTime local) { utc_ = ToUtc(local); }
    // The device moves to another zone: the moment stays, the local reading changes.
    void SetUtcOffset(std::chrono::seconds offset) { offset_ = offset; }
    // Forward, or back with a negative span.
    void Advance(Duration span) { utc_ += span; }

  private:
    UtcTime utc_;
    std::chrono::seconds offset_;
};

}  // namespace engine
