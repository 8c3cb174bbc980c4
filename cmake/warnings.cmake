# Strict warnings, treated as errors, for the project's own targets.
function(voxtrail_strict_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
endfunction()
