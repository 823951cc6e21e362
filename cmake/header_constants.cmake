# torikago_header_constants(HEADER VAR kName [VAR kName ...]): sets each VAR to the value
# of the C++ constant kName in HEADER (`kName = "text"` or `kName = 123;`), so that a fact
# kept in C++ has that header as its one home; fails when one is missing. The build is
# configured again when the header changes.
function(torikago_header_constants header)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header})
  file(READ ${header} text)
  set(pairs ${ARGN})
  while(pairs)
    list(POP_FRONT pairs var name)
    if(text MATCHES "${name} = \"([^\"]+)\"")
      set(${var} ${CMAKE_MATCH_1} PARENT_SCOPE)
    elseif(text MATCHES "${name} = ([0-9]+);")
      set(${var} ${CMAKE_MATCH_1} PARENT_SCOPE)
    else()
      message(FATAL_ERROR "no ${name} in ${header}")
    endif()
  endwhile()
endfunction()
