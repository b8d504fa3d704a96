// The translation unit that owns the precompiled GoogleTest headers; it defines nothing.
