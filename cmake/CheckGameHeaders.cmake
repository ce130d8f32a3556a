# Script mode: scans FILES for includes of Qt, SDL or FFmpeg headers, or of the front ends built on
# them; touches STAMP when clean.
set(bad "")
foreach(f IN LISTS FILES)
  file(STRINGS ${f} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](Q[A-Za-z]|qt|SDL|libav|libsw|platform/qt/|platform/fake/)")
  foreach(line IN LISTS includes)
    string(APPEND bad "  ${f}: ${line}\n")
  endforeach()
endforeach()
if(bad)
  message(FATAL_ERROR "Game code must not include toolkit headers:\n${bad}")
endif()
file(TOUCH ${STAMP})
