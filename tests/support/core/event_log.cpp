/*
 * Registers one handler for each wanted id under the log's own address, by which the destructor
 * removes them all.
 */
#include "support/core/event_log.h"

#include "foundation/game_message.h"

namespace test {

using namespace game;

EventLog::EventLog(std::initializer_list<int> ids) {
    for (int wanted : ids) {
        GameMessage::inst().addEventListener(wanted, this, [this](int id, const EventData& data) {
            // The id always stays: 5 with 3, 0, 0 becomes {5, 3}, and 5 with 0, 2 stays {5, 0, 2}.
            std::vector<int>& event = events_.emplace_back(1, id);
            for (int i = 0; i < data.size(); ++i) event.push_back(data[i]);
            while (event.size() > 1 && event.back() == 0) event.pop_back();
        });
    }
}

EventLog::~EventLog() { GameMessage::inst().removeAllEventWithListener(this); }

Events EventLog::take() { return std::exchange(events_, {}); }

}  // namespace test
