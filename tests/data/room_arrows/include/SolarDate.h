// A lunar header.
