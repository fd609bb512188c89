// Preloaded into a child to move its wall clock forward by CLOCK_AHEAD_SECS seconds, so that
// files made a moment ago look as old as the test needs.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdlib.h>
#include <sys/time.h>
#include <time.h>

int clock_gettime(clockid_t clock, struct timespec* now) {
    static int (*real)(clockid_t, struct timespec*);
    if (!real) {
        // The POSIX way to take a function from dlsym without an object-to-function cast.
        *(void**)(&real) = dlsym(RTLD_NEXT, "clock_gettime");
    }
    const int result = real(clock, now);
    const char* ahead = getenv("CLOCK_AHEAD_SECS");
    if (result == 0 && ahead && (clock == CLOCK_REALTIME || clock == CLOCK_REALTIME_COARSE)) {
        now->tv_sec += atol(ahead);
    }
    return result;
}

time_t time(time_t* out) {
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    if (out) {
        *out = now.tv_sec;
    }
    return now.tv_sec;
}

int gettimeofday(struct timeval* restrict now, void* restrict zone) {
    (void)zone;
    struct timespec precise;
    clock_gettime(CLOCK_REALTIME, &precise);
    now->tv_sec = precise.tv_sec;
    now->tv_usec = precise.tv_nsec / 1000;
    return 0;
}
