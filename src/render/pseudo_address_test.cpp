#include "render/pseudo_address.h"

#include <gtest/gtest.h>

namespace zintra::render {
namespace {

TEST(PseudoPayload, RemovesThePrefixWhereverItIsAndTrims) {
  EXPECT_EQ(PseudoPayload("clickpart:3", kPartClick), "3");
  EXPECT_EQ(PseudoPayload("clickanswer: 好人 ", kAnswerClick), "好人");
  EXPECT_EQ(PseudoPayload("clickhanzi:HZ1", kHanziClick), "HZ1");
  EXPECT_EQ(PseudoPayload("clickbihua:", kStrokeClick), "");
  EXPECT_EQ(PseudoPayload("a clickpart:b", kPartClick), "a b");
}

}  // namespace
}  // namespace zintra::render
