// A program with a fault of each kind the sanitizers catch, so that a test can
// see how a report ends a run: `heap` reads past a block, `overflow` overflows
// a signed integer.
#include <cstdio>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  volatile int index = argc + 6;
  if (std::strcmp(argv[1], "heap") == 0) {
    std::vector<int> block(4, 1);
    std::printf("%d\n", block.data()[index]);
  } else if (std::strcmp(argv[1], "overflow") == 0) {
    volatile int big = 2147483647;
    int sum = big + index;
    std::printf("%d\n", sum);
  }
  return 0;
}
