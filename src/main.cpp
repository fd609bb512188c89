/*
 * Passes the arguments and the build-time environment to runApp and returns its exit code.
 */
#include "App/AppEnvironment.h"
#include "App/AppMain.h"

int main(int argc, char** argv) {
    return halvoro::runApp(argc, argv, halvoro::AppEnvironment::buildTime(), {});
}
