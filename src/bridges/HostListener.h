#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

namespace tilerise {

// A game-side object that the host app calls back through a proxy implementing one of its
// interfaces. The platform layer makes the proxy on first use and attaches its handle here,
// so the proxy and its registration go away with the listener: a host call that arrives
// after that finds nobody and is dropped.
class HostListener {
  public:
    // The platform's hold on the proxy; releasing it unregisters the listener.
    class Attachment {
      public:
        virtual ~Attachment() = default;
    };

    HostListener() = default;
    HostListener(const HostListener&) = delete;
    HostListener& operator=(const HostListener&) = delete;
    virtual ~HostListener() = default;

    // The simple name of the host interface the proxy implements.
    virtual std::string_view InterfaceName() const = 0;
    // A host method was called on the proxy: its name and its one argument (a boolean as 0
    // or 1, an integer as itself, 0 when the method takes none). Runs on the game's thread.
    virtual void OnHostCall(std::string_view method, std::int32_t argument) = 0;

    Attachment* HostAttachment() const { return attachment_.get(); }
    void Attach(std::unique_ptr<Attachment> attachment) { attachment_ = std::move(attachment); }
    void Detach() { attachment_.reset(); }

  private:
    std::unique_ptr<Attachment> attachment_;
};

}  // namespace tilerise
