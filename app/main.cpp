#include "app/app.h"
#include "scenes/scene_list.h"

int main(int argc, char** argv) { return app::run(argc, argv, scenes::register_all); }
