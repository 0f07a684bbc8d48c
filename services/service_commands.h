#pragma once
// Console commands to see and drive the outside services: ads, analytics, remote,
// share, platform urls, net reachability.
namespace engine::console {
class Console;
}

namespace services {

void add_service_commands(engine::console::Console& console);

}  // namespace services
