// The keys of every text the game shows, in the order of data/texts/fa.json. A key written in
// code is checked against this list while compiling; the loader checks the file holds exactly
// these keys, so a text the code asks for can never be missing at run time.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace text_keys {

inline constexpr std::array kAll = std::to_array<std::string_view>({
    "loss_head",
    "dead_driver",
    "dead_passenger",
    "fail_cargo",
    "out_of_fuel",
    "switch_not_received",
    "switch_before",
    "switch_received",
    "mission_done",
    "mission_replay_done",
    "passengers",
    "weights",
    "times_two",
    "record_title",
    "metres",
    "first_record",
    "new_record",
    "raise_title",
    "behind_record",
    "driven_title",
    "server_fix_text",
    "server_fix_title",
    "ok",
    "server_ready_in",
    "retry_hours_minutes",
    "retry_hours",
    "retry_minutes",
    "retry_seconds",
    "test_level_name",
    "ban_title",
    "ban_text",
    "ban_support",
    "region_title",
    "region_text",
    "region_ok",
    "update_title",
    "update_offered_text",
    "update_offered_button",
    "update_forced_text",
    "update_forced_button",
    "wheel_ready_title",
    "wheel_ready_text",
    "time_zero",
    "time_days",
    "time_hours",
    "time_minutes",
    "time_seconds",
    "air_time",
    "start_guide",
    "skip_video",
    "pause_title",
    "continue",
    "restart",
    "sound",
    "exit",
    "rent_title",
    "next_level",
    "road_coins_title",
    "gems_title",
    "reward_title",
    "share",
    "home",
    "replay",
    "leaderboard",
    "flip",
    "share_subject",
    "share_message",
    "please_wait",
    "zero_count",
    "reward_title_purchase",
    "reward_title_wheel",
    "reward_title_event",
    "reward_title_ad",
    "reward_participation",
    "reward_rank",
    "reward_tap_to_collect",
    "story_next",
    "story_skip",
    "cell_locked_title",
    "cell_locked_title_taxi",
    "cell_best",
    "cell_coming_soon",
    "cell_distance_needed",
    "cell_opens_car",
    "more_levels_title",
    "more_levels_subtitle",
    "more_levels_text",
    "more_levels_follow",
    "confirm_exit_question",
    "confirm_exit_stay",
    "game_title",
    "game_tagline",
    "loading_tip_fuel",
    "loading_tip_flip",
    "loading_tip_cargo",
    "loading_tip_passengers",
    "restarting",
    "min_coins_title",
    "min_coins_info",
    "min_gems_title",
    "min_gems_info",
    "min_money_title",
    "min_money_info",
    "shop_caption",
    "new_driver_title",
    "new_driver_question",
    "garage_error_title",
    "garage_ad_not_watched",
    "garage_ad_problem",
    "garage_no_network_title",
    "garage_no_network_text",
});

}  // namespace text_keys

/// A key of the text table, checked while compiling: a key missing from text_keys::kAll does not
/// build.
class TextKey {
public:
    // Implicit, so that code writes Texts::Get("loss_head").
    consteval TextKey(const char* name) : name_(name) {  // NOLINT(google-explicit-constructor)
        if (std::ranges::find(text_keys::kAll, name_) == text_keys::kAll.end())
            throw "a text key that core/TextKeys.h does not declare";
    }
    constexpr std::string_view name() const { return name_; }

private:
    std::string_view name_;
};
