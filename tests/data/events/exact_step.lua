if curStep == 18 then
  mark(1)
end
