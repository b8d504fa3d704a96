// The translation unit that owns a set of precompiled test headers; it defines nothing.
