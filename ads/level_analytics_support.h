#pragma once
// What the level analytics share: the downloader on the service object, whose account
// code starts every event name.
namespace engine {
class World;
}
class Get_Data_From_Server;

namespace ads {
Get_Data_From_Server* find_downloader(engine::World& world);
}
