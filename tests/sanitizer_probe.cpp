// A program with a fault of each kind the sanitizers catch, so that a test can
// see how a report ends a run: `heap` reads past a block, `overflow` overflows
// a signed integer, `leak` loses a block of its own.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

void* volatile kept = nullptr;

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
  } else if (std::strcmp(argv[1], "leak") == 0) {
    kept = std::malloc(10);  // as many bytes as the terminal library's leak
    kept = nullptr;
  }
  return 0;
}
