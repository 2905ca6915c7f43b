#include <cstdio>
int main() { std::puts("reminder-dump: not yet"); return 0; }
