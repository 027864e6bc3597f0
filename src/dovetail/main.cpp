// The dovetail calculator's entry: the whole run is the dialogue.
#include "dialogue.h"

int main() { return dovetail::run(); }
