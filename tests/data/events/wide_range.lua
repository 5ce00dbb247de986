if curStep >= 990 and curStep <= 2147483647 then
  mark(1)
end
