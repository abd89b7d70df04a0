#include <cstdio>

int main() {
    std::puts("qz7-tuv: the game cannot be played yet; its start-up is still being built.");
    return 0;
}
