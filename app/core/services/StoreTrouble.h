#pragma once

class KeyValueStore;

// Tells the user, once per run, that the store cannot reach the disk: what is
// already known at the call, or the first trouble found later.
void tellStoreTrouble(KeyValueStore &store);
