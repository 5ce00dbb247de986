if curStep == 99999999999 then
  mark(1)
end
