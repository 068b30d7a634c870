// The replay screens: the save question and slot choice after a game, and
// the menus of a played-back replay. They come with replay saving; until
// then these phases show nothing and wait.
#include "frontend/event_control.h"

void EventControl::replayScreenStep() {}

void EventControl::drawReplayScreen() {}
