# Links with lld when it is installed (scripts/install-deps.sh installs it). Every test
# program, tool and benchmark links the whole game's objects with their debug information;
# lld reads them several times faster than the default linker, which matters most on a
# small CI machine where two dozen programs link one after another.
option(SR_USE_LLD "Link with lld when it is installed" ON)
if(SR_USE_LLD AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  find_program(SR_LLD_PROGRAM NAMES ld.lld)
  if(SR_LLD_PROGRAM)
    include(CheckLinkerFlag)
    check_linker_flag(CXX -fuse-ld=lld SR_HAS_FUSE_LD_LLD)
    if(SR_HAS_FUSE_LD_LLD)
      add_link_options(-fuse-ld=lld)
    endif()
  endif()
endif()

# Links run a few at a time whatever the number of cores: each of the largest programs takes
# up to 2 GB while it links, and a many-core machine with ordinary memory would otherwise
# start them all together when the last objects are compiled.
cmake_host_system_information(RESULT SR_HOST_MEMORY_MIB QUERY TOTAL_PHYSICAL_MEMORY)
math(EXPR SR_PARALLEL_LINKS "${SR_HOST_MEMORY_MIB} / 3072")
if(SR_PARALLEL_LINKS LESS 1)
  set(SR_PARALLEL_LINKS 1)
endif()
set_property(GLOBAL APPEND PROPERTY JOB_POOLS sr_link=${SR_PARALLEL_LINKS})
set(CMAKE_JOB_POOL_LINK sr_link)
