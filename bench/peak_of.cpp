// Runs a program and writes the peak resident size it reached, in KiB, to a file:
// `peak_of FILE PROGRAM [ARGUMENT...]`, ending with the program's exit code. The benchmarks run
// what they measure through it: the kernel starts a child's peak at the resident size of the
// process it was forked from, and this one is small where a benchmark is not.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 3) return 125;
    const pid_t child = fork();
    if (child == 0) {
        execv(argv[2], argv + 2);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child) return 126;
    if (std::FILE* out = std::fopen(argv[1], "w")) {
        std::fprintf(out, "%ld\n", usage.ru_maxrss);
        std::fclose(out);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}
