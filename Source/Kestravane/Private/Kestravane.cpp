#include "Kestravane.h"

IMPLEMENT_PRIMARY_GAME_MODULE(FDefaultGameModuleImpl, Kestravane, "Kestravane");

DEFINE_LOG_CATEGORY(LogKestravane);
