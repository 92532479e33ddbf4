#include "kernel/feature_host.h"

#include <gtest/gtest.h>

namespace zintra {
namespace {

TEST(IdOwners, ASecondClaimIsRefusedAndNamesBothOwners) {
  IdOwners owners;
  EXPECT_TRUE(owners.Claim("命令", "110", "catalogue"));
  EXPECT_TRUE(owners.Claim("定时器", "110", "catalogue"));  // another kind of id
  EXPECT_TRUE(owners.Claim("命令", "210", "exercises"));
  EXPECT_FALSE(owners.Claim("命令", "110", "exercises"));
  EXPECT_FALSE(owners.Claim("命令", "110", "catalogue"));  // the same owner twice is a mistake too
  ASSERT_EQ(owners.conflicts().size(), 2u);
  const std::string& first = owners.conflicts()[0];
  EXPECT_NE(first.find("110"), std::string::npos);
  EXPECT_NE(first.find("「catalogue」"), std::string::npos);
  EXPECT_NE(first.find("「exercises」"), std::string::npos);
}

}  // namespace
}  // namespace zintra
