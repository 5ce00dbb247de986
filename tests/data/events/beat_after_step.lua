if curStep >= 8 and curStep <= 9 then
  mark(1)
end
if curBeat == 4 then
  mark(2)
end
