# Sourced by the scripts: how many jobs a build and a test run take. They come from the variables
# CMake and CTest read themselves, CMAKE_BUILD_PARALLEL_LEVEL for a build and CTEST_PARALLEL_LEVEL
# for a test run, and are the machine's cores where a variable is unset or empty.

machine_cores() {
  nproc 2>/dev/null || getconf _NPROCESSORS_ONLN 2>/dev/null || echo 1
}

# job_count VARIABLE: the variable's value when it is a whole number of at least 1, the machine's
# cores when it is unset or empty; anything else is named on standard error and fails.
job_count() {
  local name=$1
  local value=${!name:-}
  if [ -z "$value" ]; then
    machine_cores
    return 0
  fi
  case "$value" in
    *[!0-9]* | 0*)
      echo "$name='$value' is not a whole number of jobs of at least 1" >&2
      return 1
      ;;
  esac
  echo "$value"
}
