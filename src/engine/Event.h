#pragma once

#include <algorithm>
#include <array>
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
        slots_->entries.push_back({id, std::make_shared<Handler>(std::move(handler))});
        std::weak_ptr<Slots> weak = slots_;
        return Subscription([weak, id] {
            if (auto slots = weak.lock()) slots->Remove(id);
        });
    }

    void Raise(Args... args) const {
        // Copy the handler pointers so removal during the raise neither invalidates the
        // iteration nor frees a handler that is running. Most events have a few handlers and
        // are raised every frame: their copies stay on the stack.
        const std::size_t count = slots_->entries.size();
        if (count == 0) return;
        if (count <= InPlace) {
            std::array<Entry, InPlace> current;
            for (std::size_t i = 0; i < count; ++i) current[i] = slots_->entries[i];
            CallEach(current.data(), count, args...);
            return;
        }
        std::vector<Entry> current(slots_->entries);
        CallEach(current.data(), count, args...);
    }

    std::size_t SubscriberCount() const { return slots_->entries.size(); }

  private:
    static constexpr std::size_t InPlace = 8;
    struct Entry {
        std::uint64_t id = 0;
        std::shared_ptr<Handler> handler;
    };
    void CallEach(const Entry* current, std::size_t count, Args&... args) const {
        for (std::size_t i = 0; i < count; ++i)
            if (slots_->Has(current[i].id)) (*current[i].handler)(args...);
    }
    // In the order of subscription, so by rising id: an id is found by halving, and the
    // newest handlers, the first to go when things are torn down in reverse, are removed
    // from the end.
    struct Slots {
        std::vector<Entry> entries;
        std::uint64_t nextId = 0;
        auto Find(std::uint64_t id) const {
            return std::lower_bound(entries.begin(), entries.end(), id,
                                    [](const Entry& e, std::uint64_t key) { return e.id < key; });
        }
        void Remove(std::uint64_t id) {
            if (const auto it = Find(id); it != entries.end() && it->id == id) entries.erase(it);
        }
        bool Has(std::uint64_t id) const {
            const auto it = Find(id);
            return it != entries.end() && it->id == id;
        }
    };
    std::shared_ptr<Slots> slots_;
};

}  // namespace engine
