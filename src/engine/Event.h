#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Unsubscribes when it dies or on Reset(). Outliving its event is harmless.
class Subscription {
  public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            cancel_ = std::exchange(other.cancel_, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (cancel_) std::exchange(cancel_, {})();
    }
    bool Active() const { return static_cast<bool>(cancel_); }

  private:
    std::function<void()> cancel_;
};

// A multicast event. Raising is safe while handlers subscribe or unsubscribe: a handler
// removed during a raise is not called afterwards, and one added during a raise is called
// from the next raise on.
template <typename... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    Event() : slots_(std::make_shared<Slots>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        const std::uint64_t id = ++slots_->nextId;
        slots_->entries.push_back({id, std::make_unique<Handler>(std::move(handler))});
        ++slots_->live;
        std::weak_ptr<Slots> weak = slots_;
        return Subscription([weak, id] {
            if (auto slots = weak.lock()) slots->Remove(id);
        });
    }

    void Raise(Args... args) const {
        // Most events are raised every frame with a few handlers: nothing is copied or counted.
        // While a raise runs, a removed handler is only marked (it may be the one running) and
        // a new one goes to the end, past the handlers this raise calls; the marked ones go
        // when the outermost raise ends. The list is held for the raise: a handler may end the
        // event's owner.
        if (slots_->entries.empty()) return;
        const std::shared_ptr<Slots> held = slots_;
        Slots& slots = *held;
        const std::size_t count = slots.entries.size();
        const RaiseDepth depth(slots);
        for (std::size_t i = 0; i < count; ++i) {
            const Entry& entry = slots.entries[i];
            if (entry.live) (*entry.handler)(args...);
        }
    }

    std::size_t SubscriberCount() const { return slots_->live; }

  private:
    struct Entry {
        std::uint64_t id = 0;
        // On the heap so that a handler stays where it is while the list grows under it.
        std::unique_ptr<Handler> handler;
        bool live = true;
    };
    // In the order of subscription, so by rising id: an id is found by halving, and the
    // newest handlers, the first to go when things are torn down in reverse, are removed
    // from the end.
    struct Slots {
        std::vector<Entry> entries;
        std::uint64_t nextId = 0;
        std::size_t live = 0;
        int raising = 0;
        bool marked = false;
        void Remove(std::uint64_t id) {
            const auto it =
                std::lower_bound(entries.begin(), entries.end(), id,
                                 [](const Entry& e, std::uint64_t key) { return e.id < key; });
            if (it == entries.end() || it->id != id || !it->live) return;
            --live;
            if (raising > 0) {
                it->live = false;
                marked = true;
            } else {
                entries.erase(it);
            }
        }
    };
    struct RaiseDepth {
        explicit RaiseDepth(Slots& s) : slots(s) { ++slots.raising; }
        ~RaiseDepth() {
            if (--slots.raising > 0 || !std::exchange(slots.marked, false)) return;
            std::erase_if(slots.entries, [](const Entry& e) { return !e.live; });
        }
        RaiseDepth(const RaiseDepth&) = delete;
        RaiseDepth& operator=(const RaiseDepth&) = delete;
        Slots& slots;
    };
    std::shared_ptr<Slots> slots_;
};

}  // namespace engine
