/*
 * Runs the application and returns its result as the exit code.
 */
#include "app/Application.hpp"

int main(int argc, char** argv) {
  app::Application application(eng::Args(argc, argv));
  return application.run();
}
