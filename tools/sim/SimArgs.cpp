#include "SimArgs.h"

#include <charconv>
#include <cmath>

namespace tilerise::sim {

namespace {
bool ParseDouble(const std::string& text, double& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}
bool ParseSeed(const std::string& text, std::uint32_t& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}
}  // namespace

std::optional<SimArgs> ParseSimArgs(const std::vector<std::string>& args, std::string& error) {
    SimArgs out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                error = name + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        const std::string* v = nullptr;
        if (name == "--from-start") {
            out.fromStart = true;
        } else if (name == "--data-dir") {
            if (!(v = value())) return std::nullopt;
            out.dataDir = *v;
        } else if (name == "--seed") {
            if (!(v = value())) return std::nullopt;
            if (!ParseSeed(*v, out.seed)) {
                error = "--seed needs a whole number from 0 to 4294967295, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (name == "--dt") {
            if (!(v = value())) return std::nullopt;
            if (!ParseDouble(*v, out.dt) || out.dt <= 0.0 || out.dt > 1.0) {
                error = "--dt needs a number of seconds above 0 and at most 1, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (name == "--mode") {
            if (!(v = value())) return std::nullopt;
            if (!ParseGameBoardLevel(v->c_str(), out.mode)) {
                error =
                    "--mode needs Easy, Normal, Hard, Challenge or PureChallenge, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (name == "--state") {
            if (!(v = value())) return std::nullopt;
            out.stateFile = *v;
        } else if (name == "--input") {
            if (!(v = value())) return std::nullopt;
            out.inputFile = *v;
        } else if (name == "--seconds") {
            if (!(v = value())) return std::nullopt;
            if (!ParseDouble(*v, out.seconds) || out.seconds < 0.0 || out.seconds > 1e6) {
                error = "--seconds needs a number of seconds from 0 to 1000000, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (name == "--set") {
            if (!(v = value())) return std::nullopt;
            const auto eq = v->find('=');
            if (eq == std::string::npos || eq == 0) {
                error = "--set needs FIELD=VALUE, not '" + *v + "'";
                return std::nullopt;
            }
            out.sets.emplace_back(v->substr(0, eq), v->substr(eq + 1));
        } else if (name == "--dump") {
            if (!(v = value())) return std::nullopt;
            out.dumpFile = *v;
        } else if (name == "--trace") {
            if (!(v = value())) return std::nullopt;
            out.traceFile = *v;
        } else {
            error = "unknown argument '" + name + "'";
            return std::nullopt;
        }
    }
    if (out.seconds / out.dt > 50'000'000.0) {
        error = "--seconds / --dt asks for more than 50000000 frames";
        return std::nullopt;
    }
    return out;
}

}  // namespace tilerise::sim
