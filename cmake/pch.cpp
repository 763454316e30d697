// Compiles the precompiled header of the targets that reuse it.
