/*
 * Forwards calls to the host's adapter once HasAdapter confirms there is one; otherwise commands
 * do nothing and string queries return empty text.
 */
#include "bridges/ChannelAdapter/ChannelCall.h"

#include "bridges/ChannelAdapter/Constants.h"

namespace tilerise::ChannelAdapter {

bool ChannelCall::HasAdapter() {
    // found_ is unset until the first lookup and then keeps its answer, so a failed lookup is not
    // retried. A null host stores false, which keeps the calls below from dereferencing it.
    if (!found_) {
        found_ = host_ && host_->FindAdapter(Constants::ChannelAdapterBuilderClass, "GetAdapter");
    }
    return *found_;
}

std::string ChannelCall::Channel() {
    return HasAdapter() ? host_->BuilderStaticString("Channel") : std::string();
}

void ChannelCall::Init(AdapterCallbackListener& listener) {
    if (HasAdapter()) host_->CallAdapterWithListener("init", listener);
}

void ChannelCall::Login() {
    if (HasAdapter()) host_->CallAdapter("login");
}

void ChannelCall::CreateRole() {
    if (HasAdapter()) host_->CallAdapter("createRole");
}

void ChannelCall::RoleLogin() {
    if (HasAdapter()) host_->CallAdapter("roleLogin");
}

void ChannelCall::AskQuit() {
    if (HasAdapter()) host_->CallAdapter("askQuit");
}

std::string ChannelCall::OtherCall(const std::string& arg) {
    return HasAdapter() ? host_->CallAdapterForString("otherCall", arg) : std::string();
}

}  // namespace tilerise::ChannelAdapter
