# Copies every file below FROM to the same place below TO where no file is yet, so that a build
# never overwrites tables that a user has edited beside the programs.
#   cmake -DFROM=<folder> -DTO=<folder> -P CopyMissing.cmake
file(GLOB_RECURSE files RELATIVE ${FROM} ${FROM}/*)
foreach(relative ${files})
  if(NOT EXISTS ${TO}/${relative})
    get_filename_component(folder ${TO}/${relative} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    file(COPY_FILE ${FROM}/${relative} ${TO}/${relative})
  endif()
endforeach()
